// AdmobHelper over JNI against a real Java VM: the test host classes record
// every call they receive (name, signature, argument); the tests compare that
// with what the game must ask for.
#include "app/globals.h"
#include "app/host_bridge/admob_helper.h"
#include "app/host_bridge/jni_host_lookup.h"
#include "engine/log.h"
#include "engine/trace.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

JavaVM* g_vm = nullptr;

// DestroyJavaVM waits for every thread the VM still counts as running, so a
// thread that ended attached makes it wait forever. A watchdog ends the
// process with its own exit code and a line saying why instead, so such a
// fault fails the run rather than hanging it. The bound is far beyond what a
// shutdown takes on a loaded machine; it only turns "forever" into a failure.
constexpr int kShutdownHung = 3;

void destroy_vm_or_exit(JavaVM* vm) {
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::seconds(30));
        std::fputs("DestroyJavaVM did not return: a thread the VM counts as running has ended\n", stderr);
        std::fflush(stderr);
        std::_Exit(kShutdownHung);
    }).detach();
    vm->DestroyJavaVM();
}

class JvmEnvironment : public testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + HOST_CLASSES_DIR;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // leave SIGINT/SIGTERM to the test runner
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
    }
    void TearDown() override {
        if (g_vm) destroy_vm_or_exit(g_vm);
    }
};

JNIEnv* env() {
    void* e = nullptr;
    g_vm->GetEnv(&e, JNI_VERSION_1_6);
    return static_cast<JNIEnv*>(e);
}

// The calls the Java side recorded since the last take, one entry each.
std::vector<std::string> takeCalls() {
    JNIEnv* e = env();
    jclass recorder = e->FindClass("org/zorvane/hosttest/Recorder");
    EXPECT_NE(recorder, nullptr);
    jmethodID take = e->GetStaticMethodID(recorder, "take", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(e->CallStaticObjectMethod(recorder, take));
    const char* chars = e->GetStringUTFChars(text, nullptr);
    std::vector<std::string> lines;
    std::istringstream in(chars);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    e->ReleaseStringUTFChars(text, chars);
    e->DeleteLocalRef(text);
    e->DeleteLocalRef(recorder);
    return lines;
}

// What the recorder says about the Java threads the calls since the last take
// came on: how many there were, and whether any is still alive to the VM.
struct Callers {
    int threads;
    bool anyAlive;
};

Callers callers() {
    JNIEnv* e = env();
    jclass recorder = e->FindClass("org/zorvane/hosttest/Recorder");
    EXPECT_NE(recorder, nullptr);
    const Callers c{
        e->CallStaticIntMethod(recorder, e->GetStaticMethodID(recorder, "callerThreads", "()I")),
        e->CallStaticBooleanMethod(recorder, e->GetStaticMethodID(recorder, "anyCallerAlive", "()Z")) == JNI_TRUE};
    e->DeleteLocalRef(recorder);
    return c;
}

std::vector<std::string> logLines() {
    std::vector<std::string> out;
    for (const auto& r : engine::trace().recordsOfType("log")) out.push_back(r["text"].get<std::string>());
    return out;
}

struct Operation {
    const char* what;
    std::function<void()> call;
    const char* hostCall;  // what the host must record
    const char* logLine;   // nullptr: none
};

// Every operation of the bridge, with the host method it must reach.
const std::vector<Operation>& operations() {
    static const std::vector<Operation> ops = {
        {"hideAd", [] { AdmobHelper::hideAd(); }, "hideAd ()V", nullptr},
        {"showAd", [] { AdmobHelper::showAd(); }, "showAd ()V", nullptr},
        {"showAdFullScreen", [] { AdmobHelper::showAdFullScreen(); }, "showFullAd ()V", "Android full screen called"},
        {"Prealod_fullad", [] { AdmobHelper::Prealod_fullad(); }, "Prealod_fullad ()V", nullptr},
        {"shareApp", [] { AdmobHelper::shareApp(); }, "shareApp ()V", nullptr},
        {"rateUs", [] { AdmobHelper::rateUs(); }, "rateUs ()V", nullptr},
        {"moreGames", [] { AdmobHelper::moreGames(); }, "moreGames ()V", nullptr},
        {"game_desc", [] { AdmobHelper::game_desc(); }, "game_desc ()V", nullptr},
        {"playphone_showLederBoard", [] { AdmobHelper::playphone_showLederBoard(); }, "playphone_showLederBoard ()V",
         nullptr},
        {"playphone_submitscore", [] { AdmobHelper::playphone_submitscore(); }, "playphone_submitscore ()V", nullptr},
        {"exitDialog", [] { AdmobHelper::exitDialog(); }, "extiDialog ()V", nullptr},
        {"SHOW_CHARTBOOST_FULLSCREEN", [] { AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN(); }, "showChartboost_FULLAD ()V",
         "CHARTBOOST FULLAD CALLED"},
        {"SHOW_SHARTBOOST_MOREAPP", [] { AdmobHelper::SHOW_SHARTBOOST_MOREAPP(); }, "showChartboost_MOREAPP ()V",
         "CHARTBOOST MOREAPP CALLED"},
        {"SHOW_SHARTBOOST_VIDEO_ADD", [] { AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD(); }, "showChartboost_MOREAPP ()V",
         "CHARTBOOST VIDEO_ADD CALLED"},
        {"SHOW_SHARTBOOST_REWARDED_VIDEO", [] { AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO(); },
         "showChartboost_VIDEOADD ()V", "CHARTBOOST REWARDED_VIDEO CALLED"},
        {"SHOW_ADCOLONY_REWARDED_VIDEO", [] { AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO(); },
         "Adcolony_V4V_Video ()V", "ADCOLONY REWARDED_VIDEO CALLED"},
        {"APPNEXT_VIDEO_AD", [] { AdmobHelper::APPNEXT_VIDEO_AD(); }, "APPNEXT_VIDEO_AD ()V",
         "APPNEXT_VIDEO_AD CALLED"},
        {"AppLovin_FullAd", [] { AdmobHelper::AppLovin_FullAd(); }, "AppLovin_FullAd ()V", "AppLovin_FullAd CALLED"},
        {"LeaderBoard", [] { AdmobHelper::LeaderBoard(); }, "viewBoard ()V", "LeaderBoard CALLED"},
        {"showVideo", [] { AdmobHelper::showVideo(); }, "displayVideoAds ()V", "showVideo"},
        {"viewBoard", [] { AdmobHelper::viewBoard(); }, "showLeaderBoard ()V", "showLeaderBoard"},
        {"shareTwitter", [] { AdmobHelper::shareTwitter(); }, "shareTwitter ()V", "shareTwitter"},
        {"ShareFb", [] { AdmobHelper::ShareFb(); }, "shareFb ()V", "ShareFb"},
        {"isSignedIn", [] { EXPECT_FALSE(AdmobHelper::isSignedIn()); }, "isSignedIn ()V", "isSignedIn"},
        {"signIn", [] { AdmobHelper::signIn(); }, "gameServicesSignIn ()V", "signIn leaderboard"},
        {"signOut", [] { AdmobHelper::signOut(); }, "gameServicesSignOut ()V", "gameServicesSignOut leaderboard"},
        {"submitScore", [] { AdmobHelper::submitScore(7); }, "Submit_Score (J)V 7", "Submit_Score leaderboard"},
        {"unlockAchievement", [] { AdmobHelper::unlockAchievement("first_look"); }, "unlockAchievement ()V",
         "unlockAchievement leaderboard"},
        {"incrementAchievement", [] { AdmobHelper::incrementAchievement("looks", 3); }, "incrementAchievement ()V",
         "incrementAchievement leaderboard"},
        {"showAchievements", [] { AdmobHelper::showAchievements(); }, "showAchievements ()V",
         "showAchievements leaderboard"},
        {"showLeaderboards", [] { AdmobHelper::showLeaderboards(); }, "showLeaderBoard ()V",
         "showLeaderBoard leaderboard"},
        {"showLeaderboard", [] { AdmobHelper::showLeaderboard("weekly"); }, "showLeaderboard ()V",
         "showLeaderboard leaderboard"},
    };
    return ops;
}

class JniBridge : public testing::Test {
protected:
    void SetUp() override {
        lookup_ = std::make_unique<host::JniHostLookup>(g_vm);
        host::set_host_lookup(lookup_.get());
        previousClass_ = AppActivityClassName;
        engine::trace().clear();
        takeCalls();
    }
    void TearDown() override {
        EXPECT_FALSE(env()->ExceptionCheck()) << "a Java exception was left pending";
        AppActivityClassName = previousClass_;
        host::set_host_lookup(nullptr);
    }
    void useHost(const char* classPath) { AppActivityClassName = classPath; }

    std::unique_ptr<host::JniHostLookup> lookup_;
    const char* previousClass_ = nullptr;
};

TEST_F(JniBridge, EveryOperationReachesItsHostMethodByNameAndSignature) {
    useHost("org/zorvane/hosttest/FullHost");
    std::vector<std::string> expectedCalls, expectedLog;
    for (const auto& op : operations()) {
        op.call();
        expectedCalls.push_back(op.hostCall);
        if (op.logLine) expectedLog.push_back(op.logLine);
        EXPECT_FALSE(env()->ExceptionCheck()) << op.what;
    }
    EXPECT_EQ(takeCalls(), expectedCalls);
    EXPECT_EQ(logLines(), expectedLog);
}

TEST_F(JniBridge, ScoresReachTheHostAsSignExtended64BitIntegers) {
    useHost("org/zorvane/hosttest/FullHost");
    for (long score : {-1L, 0L, 1L << 31, -(1L << 40)}) AdmobHelper::submitScore(score);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"Submit_Score (J)V -1", "Submit_Score (J)V 0",
                                                     "Submit_Score (J)V 2147483648",
                                                     "Submit_Score (J)V -1099511627776"}));
}

TEST_F(JniBridge, BannerFlagFollowsTheHostCallsThatWereMade) {
    useHost("org/zorvane/hosttest/FullHost");
    AdmobHelper::hideAd();
    EXPECT_FALSE(AdmobHelper::isAdShowing);
    AdmobHelper::showAd();
    EXPECT_TRUE(AdmobHelper::isAdShowing);
}

TEST_F(JniBridge, RepeatedInterstitialRequestsEachReachTheHost) {
    useHost("org/zorvane/hosttest/FullHost");
    AdmobHelper::showAdFullScreen();
    AdmobHelper::showAdFullScreen();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"showFullAd ()V", "showFullAd ()V"}));
}

// A class path that lacks the class, and a host class that lacks methods or
// has them with other signatures: every operation returns normally, logs its
// line, leaves no exception pending and leaves the banner flag alone.
TEST_F(JniBridge, MissingClassOrMethodsOnlyLog) {
    struct Case {
        const char* host;
        std::vector<std::string> reached;
    };
    const Case cases[] = {
        {"org/zorvane/hosttest/NoSuchHost", {}},
        {"org/zorvane/hosttest/PartialHost", {"showFullAd ()V"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        useHost(c.host);
        engine::trace().clear();
        AdmobHelper::isAdShowing = true;
        std::vector<std::string> expectedLog;
        for (const auto& op : operations()) {
            op.call();
            ASSERT_FALSE(env()->ExceptionCheck()) << op.what;
            if (op.logLine) expectedLog.push_back(op.logLine);
        }
        EXPECT_TRUE(AdmobHelper::isAdShowing);
        EXPECT_EQ(takeCalls(), c.reached);
        EXPECT_EQ(logLines(), expectedLog);
    }
}

TEST_F(JniBridge, HostMethodThatThrowsDoesNotStopTheNextCall) {
    useHost("org/zorvane/hosttest/ThrowingHost");
    AdmobHelper::showAdFullScreen();
    EXPECT_FALSE(env()->ExceptionCheck());
    AdmobHelper::shareApp();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"showFullAd ()V", "shareApp ()V"}));
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "A host method raised an exception; it was cleared and the game carries on",
                              "Android full screen called"}));
}

// A native thread the VM does not know is attached for its calls, once: all
// of them arrive on one Java thread (a game calling from its own thread frame
// after frame does not pay for an attach each time, and the host sees one
// caller). When the thread ends it leaves the VM, which no longer counts it.
TEST_F(JniBridge, ANativeThreadIsAttachedOnceForItsCallsAndLeavesTheVmWhenItEnds) {
    useHost("org/zorvane/hosttest/FullHost");
    std::thread worker([] {
        AdmobHelper::rateUs();
        AdmobHelper::shareApp();
        AdmobHelper::submitScore(3);
    });
    worker.join();
    const Callers c = callers();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"rateUs ()V", "shareApp ()V", "Submit_Score (J)V 3"}));
    EXPECT_EQ(c.threads, 1);
    EXPECT_FALSE(c.anyAlive) << "the native thread has ended but the VM still counts it as running";
}

// A thread someone else attached (the VM's creator, the host's own threads)
// stays theirs: the bridge uses its environment and leaves it attached, for
// its owner to detach.
TEST_F(JniBridge, AThreadItsOwnerAttachedStaysAttachedAfterItsCalls) {
    useHost("org/zorvane/hosttest/FullHost");
    std::thread worker([] {
        void* own = nullptr;
        ASSERT_EQ(g_vm->AttachCurrentThread(&own, nullptr), JNI_OK);
        AdmobHelper::rateUs();
        AdmobHelper::shareApp();
        void* after = nullptr;
        EXPECT_EQ(g_vm->GetEnv(&after, JNI_VERSION_1_6), JNI_OK);
        EXPECT_EQ(after, own);
        EXPECT_EQ(g_vm->DetachCurrentThread(), JNI_OK);
    });
    worker.join();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"rateUs ()V", "shareApp ()V"}));
}

// The VM still shuts down after a native thread that called the host has
// ended. A VM can be destroyed once per process, so this runs in a child
// process of its own (a fresh run of this program, not a fork of one with a
// VM in it); the watchdog bounds the wait.
using JniBridgeDeathTest = JniBridge;

TEST_F(JniBridgeDeathTest, VmShutsDownAfterANativeThreadThatCalledTheHostHasEnded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    useHost("org/zorvane/hosttest/FullHost");
    EXPECT_EXIT(
        {
            std::thread([] { AdmobHelper::rateUs(); }).join();
            destroy_vm_or_exit(g_vm);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::set_log_to_stderr(false);
    engine::trace().keepRecords(true);  // the tests read what the bridge logged
    testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
