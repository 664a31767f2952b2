#include "host/JniHost.h"

#if VELKORA_HAS_JNI

#include <climits>
#include <cstdint>

#include "host/Utf16Codec.h"

namespace host {
namespace {

static_assert(sizeof(jchar) == sizeof(char16_t));

JavaVM* g_vm = nullptr;
std::string g_classPath = JniHost::kClassPath;
jclass g_class = nullptr; // global reference, once found

JNIEnv* currentEnv()
{
    if (!g_vm) return nullptr;
    void* env = nullptr;
    if (g_vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

// With an exception pending, any further JNI call but a few aborts the VM.
bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The class is looked up once and kept as a global reference rather than
// found and released on every call. Sound on Android: FindClass from a thread
// the VM started natively sees only the system class loader, so the first
// lookup must come from a thread that knows the app's classes (the engine's
// thread, which every call uses); a kept global reference is then valid on
// any thread and is never unloaded while the app's loader lives.
jclass hostClass(JNIEnv* env)
{
    if (g_class) return g_class;
    jclass local = env->FindClass(g_classPath.c_str());
    if (!local) {
        clearException(env); // NoClassDefFoundError
        return nullptr;
    }
    g_class = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return g_class;
}

// A Java string made for one argument, deleted when the call is done.
class JavaText {
public:
    JavaText(JNIEnv* env, std::string_view text) : env_(env), ref_(JniHost::javaString(env, text)) {}
    ~JavaText()
    {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    JavaText(const JavaText&) = delete;
    JavaText& operator=(const JavaText&) = delete;

    jstring get() const { return ref_; }

private:
    JNIEnv* env_;
    jstring ref_ = nullptr;
};

// Looks the method up and runs `call(env, cls, id)`, which returns false when
// it could not make its arguments. Gives the environment when the method ran
// and returned normally, nullptr otherwise.
template <class Call>
JNIEnv* invoke(const JavaMethod& method, Call&& call)
{
    JNIEnv* env = currentEnv();
    if (!env) return nullptr;
    clearException(env); // left by someone else; it would abort the lookup
    jclass cls = hostClass(env);
    if (!cls) return nullptr;
    jmethodID id = env->GetStaticMethodID(cls, method.name, method.signature);
    if (!id) {
        clearException(env); // NoSuchMethodError
        return nullptr;
    }
    const bool called = call(env, cls, id);
    if (clearException(env) || !called) return nullptr;
    return env;
}

std::string takeString(JNIEnv* env, jobject object)
{
    if (!object) return {};
    auto text = static_cast<jstring>(object);
    std::string utf8 = JniHost::utf8(env, text);
    env->DeleteLocalRef(text);
    return utf8;
}

void forgetClass()
{
    if (!g_class) return;
    if (JNIEnv* env = currentEnv()) env->DeleteGlobalRef(g_class);
    g_class = nullptr;
}

} // namespace

void JniHost::setJavaVM(JavaVM* vm, const char* classPath)
{
    forgetClass();
    g_vm = vm;
    g_classPath = classPath ? classPath : kClassPath;
    if (JNIEnv* env = currentEnv()) {
        clearException(env);
        hostClass(env);
    }
}

JavaVM* JniHost::javaVM() { return g_vm; }

std::string JniHost::utf8(JNIEnv* env, jstring text)
{
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    return Utf16Codec::toUtf8(utf16);
}

jstring JniHost::javaString(JNIEnv* env, std::string_view text)
{
    const std::u16string utf16 = Utf16Codec::fromUtf8(text);
    if (utf16.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

bool JniHost::callVoid(const JavaMethod& method)
{
    return invoke(method, [](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id);
        return true;
    });
}

bool JniHost::callVoid(const JavaMethod& method, std::string_view text)
{
    return invoke(method, [text](JNIEnv* env, jclass cls, jmethodID id) {
        JavaText argument(env, text);
        if (!argument.get()) return false;
        env->CallStaticVoidMethod(cls, id, argument.get());
        return true;
    });
}

bool JniHost::callVoid(const JavaMethod& method, int first, int second)
{
    return invoke(method, [=](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id, static_cast<jint>(first), static_cast<jint>(second));
        return true;
    });
}

std::optional<bool> JniHost::callBoolean(const JavaMethod& method)
{
    jboolean result = JNI_FALSE;
    if (!invoke(method, [&](JNIEnv* env, jclass cls, jmethodID id) {
            result = env->CallStaticBooleanMethod(cls, id);
            return true;
        }))
        return std::nullopt;
    return result == 1;
}

std::optional<bool> JniHost::callBoolean(const JavaMethod& method, std::string_view text)
{
    jboolean result = JNI_FALSE;
    if (!invoke(method, [&](JNIEnv* env, jclass cls, jmethodID id) {
            JavaText argument(env, text);
            if (!argument.get()) return false;
            result = env->CallStaticBooleanMethod(cls, id, argument.get());
            return true;
        }))
        return std::nullopt;
    return result == 1;
}

std::optional<int> JniHost::callInt(const JavaMethod& method, int argument)
{
    jint result = 0;
    if (!invoke(method, [&](JNIEnv* env, jclass cls, jmethodID id) {
            result = env->CallStaticIntMethod(cls, id, static_cast<jint>(argument));
            return true;
        }))
        return std::nullopt;
    return static_cast<int>(result);
}

std::optional<std::string> JniHost::callString(const JavaMethod& method)
{
    jobject result = nullptr;
    JNIEnv* jni = invoke(method, [&](JNIEnv* env, jclass cls, jmethodID id) {
        result = env->CallStaticObjectMethod(cls, id);
        return true;
    });
    if (!jni) return std::nullopt;
    return takeString(jni, result);
}

std::optional<std::string> JniHost::callString(const JavaMethod& method, std::string_view text)
{
    jobject result = nullptr;
    JNIEnv* jni = invoke(method, [&](JNIEnv* env, jclass cls, jmethodID id) {
        JavaText argument(env, text);
        if (!argument.get()) return false;
        result = env->CallStaticObjectMethod(cls, id, argument.get());
        return true;
    });
    if (!jni) return std::nullopt;
    return takeString(jni, result);
}

} // namespace host

#else // no JNI headers: no VM, every call fails and the wrappers give their defaults

namespace host {

bool JniHost::callVoid(const JavaMethod&) { return false; }
bool JniHost::callVoid(const JavaMethod&, std::string_view) { return false; }
bool JniHost::callVoid(const JavaMethod&, int, int) { return false; }
std::optional<bool> JniHost::callBoolean(const JavaMethod&) { return std::nullopt; }
std::optional<bool> JniHost::callBoolean(const JavaMethod&, std::string_view) { return std::nullopt; }
std::optional<int> JniHost::callInt(const JavaMethod&, int) { return std::nullopt; }
std::optional<std::string> JniHost::callString(const JavaMethod&) { return std::nullopt; }
std::optional<std::string> JniHost::callString(const JavaMethod&, std::string_view) { return std::nullopt; }

} // namespace host

#endif
