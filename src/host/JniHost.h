#pragma once

#include <optional>
#include <string>
#include <string_view>

#if __has_include(<jni.h>)
#include <jni.h>
#define VELKORA_HAS_JNI 1
#else
#define VELKORA_HAS_JNI 0
#endif

namespace host {

// A static method of the host class, as JNI names it.
struct JavaMethod {
    const char* name;
    const char* signature;
};

// Calls static methods of the host application's class through JNI, on the
// thread that calls (it must be attached to the VM). Texts cross as UTF-16.
// Each call looks the method up, passes the arguments, calls, deletes the
// local references it made and converts the result. Every failure (no VM,
// thread not attached, class or method missing, the method throws) gives
// nullopt or false and leaves no Java exception pending.
// Built without JNI headers, there is never a VM and every call fails.
class JniHost {
public:
    static constexpr const char* kClassPath = "lumo/velkora/utilities/StaticMethods";

#if VELKORA_HAS_JNI
    // Set from JNI_OnLoad, or by a program that embeds a VM itself. The class
    // is resolved here when the calling thread is attached, since on Android
    // only a thread that comes from Java finds the app's classes. Another class
    // path serves embedders and tests; nullptr forgets the VM.
    static void setJavaVM(JavaVM* vm, const char* classPath = kClassPath);
    static JavaVM* javaVM();

    // The text of a Java string as UTF-8, the empty text for null. The
    // reference stays the caller's.
    static std::string utf8(JNIEnv* env, jstring text);
    // A new local Java string of a UTF-8 text; null when it is too long for
    // one (or the VM is out of memory, with the exception pending).
    static jstring javaString(JNIEnv* env, std::string_view text);
#endif

    // true when the method was called and returned normally.
    static bool callVoid(const JavaMethod& method);
    static bool callVoid(const JavaMethod& method, std::string_view text);
    static bool callVoid(const JavaMethod& method, int first, int second);

    // A Java boolean counts as true only when it is exactly 1.
    static std::optional<bool> callBoolean(const JavaMethod& method);
    static std::optional<bool> callBoolean(const JavaMethod& method, std::string_view text);

    static std::optional<int> callInt(const JavaMethod& method, int argument);

    // A null Java string gives the empty text.
    static std::optional<std::string> callString(const JavaMethod& method);
    static std::optional<std::string> callString(const JavaMethod& method, std::string_view text);
};

} // namespace host
