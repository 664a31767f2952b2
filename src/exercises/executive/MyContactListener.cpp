/*
 * Keeps two lists from Box2D's callbacks: a beginning enters both, while an end clears only the
 * touching list, so a contact that starts and stops between two reads is still handed out by
 * takeBegun.
 */
#include "exercises/executive/MyContactListener.h"

#include <box2d/b2_contact.h>

#include <algorithm>

namespace exercises {

void MyContactListener::BeginContact(b2Contact* contact)
{
    const MyContact c{contact->GetFixtureA(), contact->GetFixtureB()};
    contacts_.push_back(c);
    begun_.push_back(c);
}

void MyContactListener::EndContact(b2Contact* contact)
{
    const MyContact c{contact->GetFixtureA(), contact->GetFixtureB()};
    auto it = std::find(contacts_.begin(), contacts_.end(), c);
    if (it != contacts_.end()) contacts_.erase(it);
}

std::vector<MyContact> MyContactListener::takeBegun()
{
    std::vector<MyContact> out;
    out.swap(begun_);
    return out;
}

} // namespace exercises
