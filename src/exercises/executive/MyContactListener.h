#pragma once

#include <box2d/b2_world_callbacks.h>

#include <vector>

class b2Fixture;

namespace exercises {

// Two fixtures that touch, in the order Box2D names them.
struct MyContact {
    b2Fixture* fixtureA;
    b2Fixture* fixtureB;
    bool operator==(const MyContact&) const = default;
    bool involves(const b2Fixture* a, const b2Fixture* b) const
    {
        return (fixtureA == a && fixtureB == b) || (fixtureA == b && fixtureB == a);
    }
};

// The contacts of one physics world: those that touch now, in the order they
// began, and those that began since the exercise last read them. A contact
// that lasts several steps is one wall hit, so the exercise acts on the
// beginnings only.
class MyContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    const std::vector<MyContact>& contacts() const { return contacts_; }
    // The contacts begun since the last call, oldest first; the list is then
    // emptied.
    std::vector<MyContact> takeBegun();

private:
    std::vector<MyContact> contacts_;
    std::vector<MyContact> begun_;
};

} // namespace exercises
