#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;
using NodeTree = testsupport::EngineFixture;

Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* child : parent->getChildren()) out.push_back(child->getName());
    return out;
}

TEST_F(NodeTree, CreateHandsTheNodeToThePool) {
    engine::WeakPtr<Node> weak(Node::create());
    ASSERT_TRUE(weak);
    EXPECT_EQ(weak.get()->getReferenceCount(), 1u);
    EXPECT_TRUE(engine::AutoreleasePool::instance().contains(weak.get()));
    engine::AutoreleasePool::instance().drain();
    EXPECT_FALSE(weak);
}

TEST_F(NodeTree, AParentRetainsItsChildrenUntilRemoved) {
    Node* parent = Node::create();
    parent->retain();
    engine::WeakPtr<Node> child(Node::create());
    parent->addChild(child.get());
    engine::AutoreleasePool::instance().drain();
    ASSERT_TRUE(child);
    EXPECT_EQ(child.get()->getParent(), parent);
    parent->removeChild(child.get());
    EXPECT_FALSE(child);
    parent->release();
}

TEST_F(NodeTree, ReleasingAParentReleasesTheSubtree) {
    Node* parent = Node::create();
    engine::WeakPtr<Node> grandchild(Node::create());
    Node* child = Node::create();
    child->addChild(grandchild.get());
    parent->addChild(child);
    engine::AutoreleasePool::instance().drain();
    EXPECT_FALSE(grandchild);
}

TEST_F(NodeTree, ChildrenAreOrderedByZThenArrival) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    parent->addChild(named("e"), -1);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "e", "d", "a", "c"}));
}

TEST_F(NodeTree, ChangingZMovesTheChildBehindItsNewEquals) {
    Node* parent = Node::create();
    Node* a = named("a");
    parent->addChild(a, 1);
    parent->addChild(named("b"), 1);
    parent->addChild(named("c"), 2);
    a->setLocalZOrder(2);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "c", "a"}));
    parent->reorderChild(parent->getChildByName("c"), 2);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "a", "c"}));
}

// Long lists lose many children at a time (a board's bubbles leaving); the
// rest keep their order and count whatever order they go in, and newcomers
// still come after their equals.
TEST_F(NodeTree, RemovalsInAnyOrderKeepTheRestInOrder) {
    constexpr int COUNT = 40;
    struct Case {
        const char* name;
        bool (*removed)(int i);
    };
    const Case cases[] = {
        {"front half", [](int i) { return i < COUNT / 2; }},
        {"back half", [](int i) { return i >= COUNT / 2; }},
        {"every other", [](int i) { return i % 2 == 0; }},
        {"all but one", [](int i) { return i != 7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        std::vector<Node*> children;
        for (int i = 0; i < COUNT; ++i) {
            children.push_back(named(std::to_string(i)));
            parent->addChild(children.back(), i % 3);
        }
        std::vector<std::string> kept;
        for (int z = 0; z < 3; ++z) {
            for (int i = z; i < COUNT; i += 3) {
                if (!c.removed(i)) kept.push_back(std::to_string(i));
            }
        }
        // Out of order: back to front, and one removed twice.
        for (int i = COUNT - 1; i >= 0; --i) {
            if (c.removed(i)) parent->removeChild(children[i]);
        }
        for (int i = 0; i < COUNT; ++i) {
            if (c.removed(i)) {
                parent->removeChild(children[i]);
                break;
            }
        }
        EXPECT_EQ(parent->getChildrenCount(), kept.size());
        EXPECT_EQ(names(parent), kept);
        // Removed again, one of the kept goes to the back of its equals.
        Node* moved = parent->getChildByName(kept.front());
        moved->retain();
        parent->removeChild(moved, false);
        parent->addChild(moved, 2);
        moved->release();
        parent->addChild(named("new"), 0);
        std::vector<std::string> expected(kept.begin() + 1, kept.end());
        std::vector<std::string> zeros;
        for (int i = 0; i < COUNT; i += 3) {
            if (!c.removed(i) && std::to_string(i) != kept.front())
                zeros.push_back(std::to_string(i));
        }
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(zeros.size()), "new");
        expected.push_back(kept.front());
        EXPECT_EQ(names(parent), expected);
        EXPECT_EQ(parent->getChildByTag(Node::INVALID_TAG)->getName(), expected.front());
    }
}

TEST_F(NodeTree, GetChildByTagLooksAtDirectChildrenFirstInOrder) {
    Node* parent = Node::create();
    Node* inner = named("inner");
    inner->addChild(named("deep"), 0, 5);
    parent->addChild(inner, 0, 9);
    parent->addChild(named("later"), 2, 7);
    parent->addChild(named("earlier"), 1, 7);
    EXPECT_EQ(parent->getChildByTag(7)->getName(), "earlier");
    EXPECT_EQ(parent->getChildByTag(5), nullptr);
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(parent->getChildByName("inner"), inner);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7)->getName(), "later");
}

TEST_F(NodeTree, AddChildKeepsTagAndNameUnlessGiven) {
    Node* parent = Node::create();
    Node* child = named("x");
    child->setTag(3);
    child->setLocalZOrder(4);
    parent->addChild(child);
    EXPECT_EQ(child->getLocalZOrder(), 4);
    EXPECT_EQ(child->getTag(), 3);
    Node* other = Node::create();
    parent->addChild(other, 1, "named");
    EXPECT_EQ(parent->getChildByName("named"), other);
}

TEST_F(NodeTree, InvalidAdditionsAreLoggedAndIgnored) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    Node* other = Node::create();
    other->addChild(child);
    EXPECT_EQ(child->getParent(), parent);
    child->addChild(parent);
    EXPECT_EQ(parent->getParent(), nullptr);
    parent->addChild(parent);
    parent->addChild(nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_TRUE(log.containsSubstring("already has a parent"));
    EXPECT_TRUE(log.containsSubstring("its own descendant"));
    EXPECT_TRUE(log.containsSubstring("null child"));
}

TEST_F(NodeTree, RemoveAllChildrenReleasesThem) {
    Node* parent = Node::create();
    engine::WeakPtr<Node> a(Node::create());
    engine::WeakPtr<Node> b(Node::create());
    parent->addChild(a.get());
    parent->addChild(b.get());
    parent->retain();
    engine::AutoreleasePool::instance().drain();
    parent->removeAllChildren();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->release();
}

TEST_F(NodeTree, UserObjectIsRetainedWhileSet) {
    Node* node = Node::create();
    node->retain();
    engine::WeakPtr<Node> object(Node::create());
    node->setUserObject(object.get());
    engine::AutoreleasePool::instance().drain();
    EXPECT_TRUE(object);
    node->setUserObject(nullptr);
    EXPECT_FALSE(object);
    node->release();
}

}  // namespace
