#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds one reference per autorelease() call until the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases everything added so far; objects autoreleased while draining
    // wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
