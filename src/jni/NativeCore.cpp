// The native methods of lumo.velkora.NativeCore, the desktop Java host's way
// into the library: a session run, the session's clock and the build's
// asset folder.
#include <jni.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "host/JniHost.h"
#include "jni/CoreLibrary.h"

extern "C" JNIEXPORT jint JNICALL Java_lumo_velkora_NativeCore_run(JNIEnv* env, jclass, jobjectArray args)
{
    std::vector<std::string> list;
    const jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto arg = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        list.push_back(host::JniHost::utf8(env, arg));
        if (arg) env->DeleteLocalRef(arg);
    }
    return static_cast<jint>(jni::CoreLibrary::run(list));
}

// The clock the session's frames run on (the virtual one when headless), so a
// host can time what it does, speech above all, as the core sees time. 0
// while no session runs.
extern "C" JNIEXPORT jdouble JNICALL Java_lumo_velkora_NativeCore_sessionSeconds(JNIEnv*, jclass)
{
    const engine::Director* director = engine::Director::current();
    return director ? director->getTotalTime() : 0.0;
}

extern "C" JNIEXPORT jstring JNICALL Java_lumo_velkora_NativeCore_defaultAssetFolder(JNIEnv* env, jclass)
{
    return host::JniHost::javaString(env, jni::CoreLibrary::defaultAssets());
}
