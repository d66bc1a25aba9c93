#pragma once

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

// Horizontal pages, each a Layout as large as the view, side by side in the
// inner container. A drag starts from the page nearest to the view's
// position; when the finger has moved more than the turn threshold (a
// quarter of the width unless set) left or right, the view turns one page
// that way, otherwise it slides back to that page. scrollToPage slides in
// PAGE_TURN_SECONDS. TURNING is sent when a slide has ended on a page other
// than the one last reported; getCurrentPageIndex is the page the view shows
// or is sliding to.
class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;
    static constexpr float PAGE_TURN_SECONDS = 0.3f;

    static PageView* create();
    bool init() override;
    ~PageView() override;

    void addPage(Layout* page);
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<RefPtr<Layout>>& getPages() const { return pages_; }
    std::size_t getPageCount() const { return pages_.size(); }
    // Null when out of range.
    Layout* getPage(int index) const;

    // Out of range: logged, nothing happens.
    void scrollToPage(int index);
    // Shows the page at once; no event.
    void setCurrentPageIndex(int index);
    int getCurrentPageIndex() const { return current_; }

    void setCustomScrollThreshold(float threshold);
    float getCustomScrollThreshold() const;

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    void removeChild(Node* child, bool cleanup = true) override;

protected:
    PageView();
    void onSizeChanged() override;
    void onDragStarted() override;
    void onDragEnded() override;
    void onAutoScrollEnded() override;

private:
    void layoutPages();
    int indexOf(const Node* page) const;
    float pageX(int index) const;

    std::vector<RefPtr<Layout>> pages_;
    int current_ = 0;
    int reported_ = 0;
    float threshold_ = 0;  // 0: a quarter of the width
    EventCallback eventCallback_;
};

}  // namespace engine::ui
