/*
 * Looks the back end up on every call and falls back to one shared silent object, so callers need
 * no null check.
 */
#include "engine/Audio.h"

#include "engine/Director.h"
#include "engine/SilentAudio.h"

namespace engine {

Audio& Audio::get()
{
    static SilentAudio silent;
    Director* d = Director::current();
    if (!d) return silent;
    if (Audio* a = d->findService<Audio>()) return *a;
    return silent;
}

} // namespace engine
