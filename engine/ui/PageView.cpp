/*
 * Lays pages side by side in a scroll view's inner container, each the size of the view, and turns
 * them by drag or by call. pages_ holds the order and a reference to each page, and changes to it
 * are followed by layoutPages. current_ is the page shown or being slid to, while reported_ is the
 * last one settled on. A drag picks its start page in onDragStarted and its target in onDragEnded,
 * and the end of the slide sends the event if the two indices differ.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine::ui {

PageView::PageView() = default;
PageView::~PageView() = default;

PageView* PageView::create() {
    auto* view = new PageView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    return true;
}

Layout* PageView::getPage(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return nullptr;
    return pages_[static_cast<std::size_t>(index)].get();
}

void PageView::addPage(Layout* page) { insertPage(page, static_cast<int>(pages_.size())); }

void PageView::insertPage(Layout* page, int index) {
    if (!page) return;
    if (indexOf(page) >= 0) return;
    if (page->getParent()) {
        log("PageView: a page that already has a parent is not added");
        return;
    }
    // Negative indices become 0 before the unsigned cast, which would otherwise make them huge.
    // Indices past the end append.
    std::size_t at =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), 0, pages_.size());
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(at), RefPtr<Layout>(page));
    getInnerContainer()->addChild(page);
    layoutPages();
}

int PageView::indexOf(const Node* page) const {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].get() == page) return static_cast<int>(i);
    }
    return -1;
}

void PageView::removePage(Layout* page) {
    int index = indexOf(page);
    if (index < 0) return;
    // Keeps the page alive through the removal once pages_ has dropped its reference.
    RefPtr<Layout> hold(page);
    pages_.erase(pages_.begin() + index);
    getInnerContainer()->removeChild(page, true);
    layoutPages();
}

void PageView::removePageAtIndex(int index) {
    if (Layout* page = getPage(index)) removePage(page);
}

void PageView::removeAllPages() {
    std::vector<RefPtr<Layout>> pages;
    // pages_ is already empty while the children are removed, and the local list keeps them alive
    // until the end.
    pages.swap(pages_);
    for (const RefPtr<Layout>& page : pages) getInnerContainer()->removeChild(page.get(), true);
    layoutPages();
}

// A page removed as an ordinary child must leave pages_ too, or the row would keep a gap for it.
void PageView::removeChild(Node* child, bool cleanup) {
    int index = indexOf(child);
    if (index < 0) {
        ScrollView::removeChild(child, cleanup);
        return;
    }
    RefPtr<Layout> hold = pages_[static_cast<std::size_t>(index)];
    pages_.erase(pages_.begin() + index);
    ScrollView::removeChild(child, cleanup);
    layoutPages();
}

// The container moves left to show later pages: page 2 in a view 300 wide is at -600.
float PageView::pageX(int index) const {
    return -static_cast<float>(index) * getContentSize().width;
}

void PageView::layoutPages() {
    const Size& size = getContentSize();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        pages_[i]->setContentSize(size);
        pages_[i]->setPosition(static_cast<float>(i) * size.width, 0);
    }
    setInnerContainerSize(Size(size.width * static_cast<float>(pages_.size()), size.height));
    // With no pages this is 0, which keeps the clamp bounds valid. The indices are only clamped,
    // not shifted, when an earlier page goes.
    int last = std::max(0, static_cast<int>(pages_.size()) - 1);
    current_ = std::clamp(current_, 0, last);
    reported_ = std::clamp(reported_, 0, last);
    stopAutoScroll();
    setInnerPosition(Vec2(pageX(current_), 0));
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    if (getInnerContainer()) layoutPages();
}

void PageView::scrollToPage(int index) {
    if (!getPage(index)) {
        log("PageView: no page %d (%zu pages)", index, pages_.size());
        return;
    }
    // reported_ stays behind until the slide ends; that difference is what triggers the event.
    current_ = index;
    startAutoScroll(Vec2(pageX(index), 0), PAGE_TURN_SECONDS, false);
}

void PageView::setCurrentPageIndex(int index) {
    if (!getPage(index)) {
        log("PageView: no page %d (%zu pages)", index, pages_.size());
        return;
    }
    stopAutoScroll();
    // Setting both indices makes this jump silent.
    current_ = reported_ = index;
    setInnerPosition(Vec2(pageX(index), 0));
}

void PageView::setCustomScrollThreshold(float threshold) {
    // NaN also fails the comparison and becomes 0, which selects the default of a quarter of the
    // width.
    threshold_ = threshold > 0 ? threshold : 0;
}

float PageView::getCustomScrollThreshold() const {
    return threshold_ > 0 ? threshold_ : getContentSize().width / 4;
}

void PageView::onDragStarted() {
    // A drag that interrupts a slide starts from the page nearest to where
    // the slide stopped.
    float width = getContentSize().width;
    // Written as a negation so that a NaN width is refused along with zero, before the division.
    if (pages_.empty() || !(width > 0)) return;
    // At x = -460 with width 300 the ratio is 1.53, which rounds to page 2.
    int nearest = static_cast<int>(std::lround(-getInnerContainerPosition().x / width));
    current_ = std::clamp(nearest, 0, static_cast<int>(pages_.size()) - 1);
}

void PageView::onDragEnded() {
    if (pages_.empty()) return;
    // Measured by the finger from the page the drag started on; positive:
    // dragged right, towards the previous page.
    float offset = getLastDragOffset().x;
    float threshold = getCustomScrollThreshold();
    int target = current_;
    if (offset < -threshold && current_ + 1 < static_cast<int>(pages_.size())) ++target;
    if (offset > threshold && current_ > 0) --target;
    // Called even when the target is unchanged, so a short drag slides back into place.
    scrollToPage(target);
}

void PageView::onAutoScrollEnded() {
    if (current_ == reported_) return;
    reported_ = current_;
    if (!eventCallback_) return;
    // The callback may release this view or replace eventCallback_, so the view and the function
    // are both held until the call returns.
    RefPtr<PageView> self(this);
    EventCallback callback = eventCallback_;
    callback(this, EventType::TURNING);
}

}  // namespace engine::ui
