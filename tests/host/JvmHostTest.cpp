// The bridge against a real Java VM that runs a stand-in of the host class
// (java/lumo/velkora/utilities/StaticMethods.java).
#include <gtest/gtest.h>

#include <jni.h>
#include <jvmti.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "host/JniHost.h"
#include "host/RecordingHost.h"
#include "host/StaticMethods.h"
#include "host/WrapperCalls.h"

// The VM handles SIGSEGV itself (implicit null checks, safepoints), so the
// sanitizer must leave that signal alone; the VM's own allocations never get
// freed, so leak checking says nothing here.
extern "C" const char* __asan_default_options()
{
    // The sanitizer runtime calls this by name while it starts, before main, so the options hold
    // without any environment variable. In a build without the sanitizer nothing calls it.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace host {
namespace {

using namespace std::string_literals;
using test::kWrapperCalls;

// Has a "calls" counter like the full class, and methods whose names match but whose signatures do
// not, so a lookup by name and signature must fail.
constexpr const char* kBareClass = "lumo/velkora/test/BareStaticMethods";
constexpr const char* kAbsentClass = "lumo/velkora/test/Absent";

JavaVM* g_vm = nullptr;
// Belongs to the thread that created the VM. A JNIEnv may not be used from another thread, so the
// test bodies use it on the main thread alone.
JNIEnv* g_env = nullptr;
std::string g_vmOutput; // what the VM printed, its JNI check warnings among it

// Matches the VM's "vfprintf" option hook: the text is appended to g_vmOutput and still printed,
// and the return value is that of the real vfprintf.
jint JNICALL keepVmOutput(FILE* stream, const char* format, va_list args)
{
    // Formatting uses up a va_list, and the arguments are needed twice, so the first pass works on
    // a copy.
    va_list copy;
    va_copy(copy, args);
    // A longer message is cut to 2047 characters in the kept text; the stream still gets it whole.
    char line[2048];
    std::vsnprintf(line, sizeof line, format, copy);
    va_end(copy);
    g_vmOutput += line;
    return std::vfprintf(stream, format, args);
}

// One VM per process: created before the first test, left to die with the
// process (a VM cannot be created again once destroyed).
class JavaVmEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // JavaVMOption takes a non-const char*, so the option texts live in named strings that
        // must outlast the JNI_CreateJavaVM call.
        std::string classPath = "-Djava.class.path="s + VELKORA_TEST_CLASSPATH;
        std::string checks = "-Xcheck:jni";
        // Tells the VM to use fewer operating system signals, leaving the process's own handling
        // of the likes of SIGINT and SIGTERM in place.
        std::string noSignals = "-Xrs";
        std::string output = "vfprintf";
        // -Xcheck:jni reports JNI misuse (a call with an exception pending, an
        // exception never checked) as warnings, which the tests look for.
        JavaVMOption options[] = {{classPath.data(), nullptr},
                                  {checks.data(), nullptr},
                                  {noSignals.data(), nullptr},
                                  {output.data(), reinterpret_cast<void*>(&keepVmOutput)}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        // An option the VM does not know makes its creation fail, so the tests cannot run with the
        // JNI checks silently left out.
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        // On success the calling thread is attached as the VM's main thread, and env is its
        // interface pointer. On failure g_vm may not be usable and g_env stays null.
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, &env, &args), JNI_OK);
        g_env = static_cast<JNIEnv*>(env);
    }
};

// The variable exists to run the registration during static initialization, ahead of the tests.
// GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

// The public static fields of a Java class, read and written with plain JNI
// calls (not the bridge's own conversion).
class JavaStatics {
public:
    // Needs g_env, so an object can be made only once the VM is up. The class is held by a global
    // reference, which stays valid until the destructor releases it, while the local one is
    // dropped at once.
    explicit JavaStatics(const char* classPath)
    {
        jclass local = g_env->FindClass(classPath);
        EXPECT_NE(local, nullptr) << classPath;
        cls_ = static_cast<jclass>(g_env->NewGlobalRef(local));
        g_env->DeleteLocalRef(local);
    }
    ~JavaStatics() { g_env->DeleteGlobalRef(cls_); }

    // Runs a static Java method that takes nothing and returns void; the signature "()V" is fixed
    // here. An exception thrown by the method fails the test.
    void call(const char* method)
    {
        g_env->CallStaticVoidMethod(cls_, g_env->GetStaticMethodID(cls_, method, "()V"));
        EXPECT_FALSE(g_env->ExceptionCheck()) << method;
    }

    // nullopt stores a Java null, which is distinct from an empty string. NewString takes a length
    // and raw UTF-16 units, so embedded NULs and unpaired surrogates reach Java as they are.
    void setString(const char* field, std::optional<std::u16string> value)
    {
        jstring text = value ? g_env->NewString(reinterpret_cast<const jchar*>(value->data()),
                                                static_cast<jsize>(value->size()))
                             : nullptr;
        g_env->SetStaticObjectField(cls_, field_(field, "Ljava/lang/String;"), text);
        if (text) g_env->DeleteLocalRef(text);
    }

    // Gives nullopt for a Java null. The units are copied by count as UTF-16, with no UTF-8 step
    // that could hide a conversion mistake of the bridge.
    std::optional<std::u16string> string(const char* field)
    {
        auto text = static_cast<jstring>(g_env->GetStaticObjectField(cls_, field_(field, "Ljava/lang/String;")));
        if (!text) return std::nullopt;
        std::u16string result(static_cast<size_t>(g_env->GetStringLength(text)), u'\0');
        g_env->GetStringRegion(text, 0, static_cast<jsize>(result.size()), reinterpret_cast<jchar*>(result.data()));
        g_env->DeleteLocalRef(text);
        return result;
    }

    // For fields known to hold ASCII: each UTF-16 unit is cut to one char, so other text would be
    // garbled. A null reads as "<null>", which keeps a failed comparison readable.
    std::string ascii(const char* field)
    {
        std::string result;
        for (char16_t unit : string(field).value_or(u"<null>")) result.push_back(static_cast<char>(unit));
        return result;
    }

    void setBoolean(const char* field, bool value)
    {
        g_env->SetStaticBooleanField(cls_, field_(field, "Z"), value ? JNI_TRUE : JNI_FALSE);
    }

    int integer(const char* field) { return g_env->GetStaticIntField(cls_, field_(field, "I")); }

private:
    // The type is a JNI descriptor, such as "I" for int or "Z" for boolean. A wrong name or type
    // gives a null ID and leaves a NoSuchFieldError pending.
    jfieldID field_(const char* name, const char* type)
    {
        jfieldID id = g_env->GetStaticFieldID(cls_, name, type);
        EXPECT_NE(id, nullptr) << name;
        return id;
    }

    jclass cls_ = nullptr;
};

class JvmHost : public ::testing::Test {
protected:
    // java_ is already constructed at this point, so the VM must have started. The output is
    // cleared last, so that TearDown judges only warnings printed from here on.
    void SetUp() override
    {
        ASSERT_NE(g_vm, nullptr);
        JniHost::setJavaVM(g_vm);
        java_.call("reset");
        g_vmOutput.clear();
    }

    // The pending exception is reported first and then cleared, so one failing test does not spoil
    // the next. The last line points the bridge back at its default class for tests that chose
    // another.
    void TearDown() override
    {
        EXPECT_FALSE(g_env->ExceptionCheck()) << "a Java exception was left pending";
        g_env->ExceptionClear();
        EXPECT_EQ(g_vmOutput.find("WARNING"), std::string::npos) << g_vmOutput;
        JniHost::setJavaVM(g_vm);
    }

    // Looks at the same Java class the bridge uses by default, so its fields show what a wrapper
    // call did.
    JavaStatics java_{JniHost::kClassPath};
};

TEST_F(JvmHost, EachWrapperCallsItsMethodOnce)
{
    for (const auto& wrapper : kWrapperCalls) {
        // Sets the counter back, so the expected count of 1 belongs to this wrapper alone.
        java_.call("reset");
        wrapper.call();
        EXPECT_EQ(java_.ascii("lastMethod"), wrapper.javaMethod);
        EXPECT_EQ(java_.integer("calls"), 1) << wrapper.javaMethod;
        // Stops the loop, since most JNI calls are not allowed while an exception is pending.
        ASSERT_FALSE(g_env->ExceptionCheck()) << wrapper.javaMethod;
    }
}

struct Text {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Some literals are split because a hex escape swallows every hex digit after it: "\xB1" followed
// directly by "ana" would take the first a as a digit. The s suffix keeps "a\0b" at three
// characters instead of ending it at the NUL.
const Text kTexts[] = {
    {"empty", "", u""},
    {"ascii", "Touch the numbers", u"Touch the numbers"},
    {"spanish", "Ma\xC3\xB1" "ana, \xC2\xBF" "cu\xC3\xA1nto es?", u"Mañana, ¿cuánto es?"},
    {"accents", "\xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA \xC3\x80\xC3\x88 \xC3\xBC\xC3\xA7", u"áéíóú ÀÈ üç"},
    {"emoji", "bien \xF0\x9F\x98\x80\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8", u"bien \U0001F600\U0001F1EA\U0001F1F8"},
    {"embedded NUL", "a\0b"s, u"a\0b"s},
};

// The wrappers with a text argument, and the Java field the text lands in.
struct TextArgument {
    const char* name;
    void (*call)(std::string_view);
};

// Lambdas without captures convert to plain function pointers, and they drop the differing return
// types so that all rows share one signature.
const TextArgument kTextArguments[] = {
    {"speak", [](std::string_view t) { StaticMethods::speak(t); }},
    {"sendResults", [](std::string_view t) { StaticMethods::sendResults(t); }},
    {"getSharedPreferences", [](std::string_view t) { StaticMethods::getSharedPreferences(t); }},
    {"getString", [](std::string_view t) { StaticMethods::getString(t); }},
};

TEST_F(JvmHost, TextArgumentsArriveUnchanged)
{
    for (const TextArgument& wrapper : kTextArguments)
        for (const Text& text : kTexts) {
            wrapper.call(text.utf8);
            // The left side is an optional, so a Java null fails the comparison even for the empty
            // text.
            EXPECT_EQ(java_.string("lastText"), text.utf16) << wrapper.name << ", " << text.name;
        }
}

TEST_F(JvmHost, TextResultsComeBackUnchanged)
{
    for (const Text& text : kTexts) {
        java_.setString("planning", text.utf16);
        EXPECT_EQ(StaticMethods::getPlanningData(), text.utf8) << text.name;

        // Out and back: the host answers the key it got, after a prefix.
        java_.setString("localizedPrefix", text.utf16);
        // The prefix and the key are the same text, so the answer is that text twice: "a\0b" must
        // come back as six bytes with both NULs in place.
        EXPECT_EQ(StaticMethods::getString(text.utf8), text.utf8 + text.utf8) << text.name;
    }
}

TEST_F(JvmHost, IllFormedTextsBecomeReplacementCharacters)
{
    // FF can never occur in UTF-8 and gives one U+FFFD. C0 80 gives two, although JNI's own
    // modified UTF-8 would read that pair as a NUL character.
    StaticMethods::speak("a\xFF" "b\xC0\x80");
    EXPECT_EQ(java_.string("lastText"), u"a\uFFFDb\uFFFD\uFFFD");

    // A high surrogate followed by the key "x" has no partner, so it comes back as EF BF BD, the
    // UTF-8 form of U+FFFD, and the x is kept.
    java_.setString("localizedPrefix", u"\xD800"s);
    EXPECT_EQ(StaticMethods::getString("x"), "\xEF\xBF\xBDx");
}

TEST_F(JvmHost, NullTextsGiveEmptyTexts)
{
    java_.setString("localizedPrefix", std::nullopt);
    java_.setString("planning", std::nullopt);
    EXPECT_EQ(StaticMethods::getString("key"), "");
    EXPECT_EQ(StaticMethods::getPlanningData(), "");
    // The fallback is an empty text too, so the counter is what shows that Java was asked both
    // times.
    EXPECT_EQ(java_.integer("calls"), 2);
}

TEST_F(JvmHost, EachTextResultIsItsOwn)
{
    java_.setString("localizedPrefix", u"text of ");
    // Both results are held before either is checked; a buffer shared between calls would make the
    // first one read like the second.
    const std::string first = StaticMethods::getString("continue_now");
    const std::string second = StaticMethods::getString("continue_later");
    EXPECT_EQ(first, "text of continue_now");
    EXPECT_EQ(second, "text of continue_later");
}

TEST_F(JvmHost, IntegerArgumentsAndResultsPassUnchanged)
{
    StaticMethods::setAutoLevel(7, 4);
    EXPECT_EQ(java_.integer("lastFirst"), 7);
    EXPECT_EQ(java_.integer("lastSecond"), 4);
    StaticMethods::setTrend(84, 0);
    EXPECT_EQ(java_.integer("lastFirst"), 84);
    EXPECT_EQ(java_.integer("lastSecond"), 0);
    // A negative id, read back further down, shows that the sign survives the crossing in both
    // directions.
    StaticMethods::setTrend(-5, 1);

    EXPECT_EQ(StaticMethods::getAutoLevel(7), 4);
    EXPECT_EQ(java_.integer("lastFirst"), 7);
    EXPECT_EQ(StaticMethods::getAutoLevel(8), 0); // the host's answer, not the fallback
    EXPECT_EQ(StaticMethods::getTrend(84), 0);
    EXPECT_EQ(StaticMethods::getTrend(-5), 1);
    EXPECT_EQ(java_.integer("lastFirst"), -5);
}

TEST_F(JvmHost, BooleanResultsComeBack)
{
    // False is also the fallback, so each false answer is paired with a true one that only the
    // host can have given.
    EXPECT_FALSE(StaticMethods::isSpeaking());
    java_.setBoolean("speaking", true);
    EXPECT_TRUE(StaticMethods::isSpeaking());

    EXPECT_FALSE(StaticMethods::isHidePauseAllowed());
    java_.setBoolean("hidePauseAllowed", true);
    EXPECT_TRUE(StaticMethods::isHidePauseAllowed());

    java_.setString("preferenceSet", u"sound");
    EXPECT_TRUE(StaticMethods::getSharedPreferences("sound"));
    EXPECT_FALSE(StaticMethods::getSharedPreferences("music"));
}

// The VM itself only ever hands back 0 or 1 from a boolean method, so the
// interface's own hook for JNI functions stands in for a host that answers
// with another byte.
class RawBooleanResult {
public:
    // Installs the hook for the lifetime of the object. s_raw is set first, because calls may
    // reach the hook as soon as the table is in place.
    explicit RawBooleanResult(jboolean raw)
    {
        s_raw = raw;
        EXPECT_EQ(g_vm->GetEnv(reinterpret_cast<void**>(&jvmti_), JVMTI_VERSION_1_2), JNI_OK);
        jniNativeInterface* table = nullptr;
        EXPECT_EQ(jvmti_->GetJNIFunctionTable(&table), JVMTI_ERROR_NONE);
        // The table handed out is an allocated copy. It is saved whole here, changed, installed,
        // and then given back with Deallocate.
        s_original = *table;
        // In C++ the variadic CallStaticBooleanMethod goes through this V form, so replacing the
        // one entry catches those calls too.
        table->CallStaticBooleanMethodV = &forwardThenAnswerRaw;
        EXPECT_EQ(jvmti_->SetJNIFunctionTable(table), JVMTI_ERROR_NONE);
        jvmti_->Deallocate(reinterpret_cast<unsigned char*>(table));
    }
    ~RawBooleanResult()
    {
        // The old table goes back while the JVMTI environment is still alive, since the call needs
        // it.
        jvmti_->SetJNIFunctionTable(&s_original);
        jvmti_->DisposeEnvironment();
    }

private:
    // Still runs the Java method through the saved table, so its counter moves, and then throws
    // its result away in favour of the raw byte.
    static jboolean JNICALL forwardThenAnswerRaw(JNIEnv* env, jclass cls, jmethodID id, va_list args)
    {
        s_original.CallStaticBooleanMethodV(env, cls, id, args);
        return s_raw;
    }

    // The hook is a plain function without a context pointer, so its data must be static. Two of
    // these objects must therefore not be alive at once.
    static inline jniNativeInterface s_original{};
    static inline jboolean s_raw = 0;
    jvmtiEnv* jvmti_ = nullptr;
};

TEST_F(JvmHost, OnlyABooleanOfExactlyOneIsTrue)
{
    struct Case {
        jboolean raw;
        bool expected;
    };
    // 2 and 255 are both non-zero, and 255 also has its lowest bit set, so neither a non-zero test
    // nor a test of that bit would pass all four cases.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{255, false}}) {
        // Destroyed at the end of each round, which restores the real table before the next byte
        // is installed.
        RawBooleanResult raw(c.raw);
        java_.call("reset");
        EXPECT_EQ(StaticMethods::isSpeaking(), c.expected) << int(c.raw);
        EXPECT_EQ(StaticMethods::isHidePauseAllowed(), c.expected) << int(c.raw);
        EXPECT_EQ(StaticMethods::getSharedPreferences("sound"), c.expected) << int(c.raw);
        EXPECT_EQ(java_.integer("calls"), 3) << "the host was asked each time";
    }
}

TEST_F(JvmHost, MissingMethodsGiveTheFallbacksAndLeaveNoException)
{
    JavaStatics bare(kBareClass);
    JniHost::setJavaVM(g_vm, kBareClass);
    for (const auto& wrapper : kWrapperCalls) {
        // Compares a std::string with a C string, so by content and not by address.
        EXPECT_EQ(wrapper.call(), wrapper.fallback) << wrapper.javaMethod;
        ASSERT_FALSE(g_env->ExceptionCheck()) << wrapper.javaMethod;
    }
    EXPECT_EQ(bare.integer("calls"), 0) << "a method of the same name but another signature was called";

    // With the full class back, an answer of true shows that the failed lookups on the bare class
    // were not kept.
    JniHost::setJavaVM(g_vm);
    java_.setBoolean("speaking", true);
    EXPECT_TRUE(StaticMethods::isSpeaking());
}

TEST_F(JvmHost, MissingClassGivesTheFallbacksAndLeavesNoException)
{
    JniHost::setJavaVM(g_vm, kAbsentClass);
    for (const auto& wrapper : kWrapperCalls) {
        EXPECT_EQ(wrapper.call(), wrapper.fallback) << wrapper.javaMethod;
        ASSERT_FALSE(g_env->ExceptionCheck()) << wrapper.javaMethod;
    }
}

TEST_F(JvmHost, ThrowingMethodsGiveTheFallbacksAndLeaveNoException)
{
    for (const auto& wrapper : kWrapperCalls) {
        java_.call("reset");
        // Names the method that is to throw. The ASCII name is widened character by character into
        // UTF-16.
        java_.setString("throwing", std::u16string(wrapper.javaMethod, wrapper.javaMethod + strlen(wrapper.javaMethod)));
        // These answers differ from the fallbacks, so a result taken from the host in spite of the
        // exception would show.
        java_.setBoolean("speaking", true);
        java_.setString("planning", u"{}");
        EXPECT_EQ(wrapper.call(), wrapper.fallback) << wrapper.javaMethod;
        ASSERT_FALSE(g_env->ExceptionCheck()) << wrapper.javaMethod;
        EXPECT_EQ(java_.ascii("lastMethod"), wrapper.javaMethod) << "the method ran";
    }
    // No method has an empty name, so nothing throws now and the bridge must deliver the host's
    // answer again.
    java_.setString("throwing", u"");
    EXPECT_EQ(StaticMethods::getPlanningData(), "{}");
}

TEST_F(JvmHost, AnExceptionLeftByOthersDoesNotStopTheBridge)
{
    java_.setBoolean("speaking", true);
    jclass error = g_env->FindClass("java/lang/IllegalStateException");
    g_env->ThrowNew(error, "left pending by someone else");
    g_env->DeleteLocalRef(error);
    // The true answer proves the Java call was made. TearDown then requires that nothing is
    // pending, so the bridge must clear the foreign exception and not put it back.
    EXPECT_TRUE(StaticMethods::isSpeaking());
}

TEST_F(JvmHost, NativeHostComesFirst)
{
    test::RecordingHost native;
    StaticMethods::setHost(&native);
    const std::string level = std::to_string(StaticMethods::getAutoLevel(7));
    // Uninstalled before the checks, as the bridge holds the address of a local object. The answer
    // 6 is the recorder's; the fallback would be 1.
    StaticMethods::setHost(nullptr);
    EXPECT_EQ(level, "6");
    EXPECT_EQ(native.calls.size(), 1u);
    EXPECT_EQ(java_.integer("calls"), 0);
}

TEST_F(JvmHost, ThreadNotAttachedToTheVmGetsTheFallbacks)
{
    // JNI interfaces are per thread and this one never attaches, so Java must not be reached. The
    // join comes before java_ is read, so the counter is final.
    std::thread([] {
        for (const auto& wrapper : kWrapperCalls) EXPECT_EQ(wrapper.call(), wrapper.fallback) << wrapper.javaMethod;
    }).join();
    EXPECT_EQ(java_.integer("calls"), 0);
}

} // namespace
} // namespace host
