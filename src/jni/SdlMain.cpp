// On Android, SDL's glue calls SDL_main of the app's library on its own
// thread, attached to the VM, once the activity has started; the arguments
// are the ones the activity hands over (argv[0] names the program).
#include <string>
#include <vector>

#include "jni/CoreLibrary.h"

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[])
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return jni::CoreLibrary::run(args);
}
