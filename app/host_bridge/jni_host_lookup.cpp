#include "app/host_bridge/jni_host_lookup.h"

#include "engine/log.h"

#include <pthread.h>

namespace host {
namespace {

// A thread the VM did not know when it first called the bridge stays attached
// for every later call (the game calls from its main thread frame after
// frame, and the host sees one Java thread) and leaves the VM when it ends:
// a thread that ends attached is still counted as running, and DestroyJavaVM
// waits for it forever. The key's value is the VM the bridge attached the
// thread to; only threads the bridge attached carry one, so a thread someone
// else attached is never detached by us.
void detach_at_thread_exit(void* vm) {
    auto* javaVm = static_cast<JavaVM*>(vm);
    void* env = nullptr;
    // The thread's own code may have detached it already; then there is nothing to do.
    if (javaVm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) javaVm->DetachCurrentThread();
}

// Null when the process has no thread key left to give.
const pthread_key_t* attached_thread_key() {
    static pthread_key_t key;
    static const bool created = pthread_key_create(&key, detach_at_thread_exit) == 0;
    return created ? &key : nullptr;
}

}  // namespace

JNIEnv* JniHostLookup::env() {
    if (!vm_) return nullptr;
    void* env = nullptr;
    const jint status = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    // Attach only once the detach at the thread's end is arranged: a thread
    // that could never be detached is worse than a request the host misses.
    if (status == JNI_EDETACHED) {
        const pthread_key_t* key = attached_thread_key();
        if (key && pthread_setspecific(*key, vm_) == 0) {
            if (vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) return static_cast<JNIEnv*>(env);
            pthread_setspecific(*key, nullptr);
        }
    }
    engine::debug_log("The Java VM cannot give this thread an environment");
    return nullptr;
}

bool JniHostLookup::findStaticMethod(const char* classPath, const char* name, const char* signature,
                                     MethodRef& out) {
    JNIEnv* e = env();
    if (!e) return false;
    // A missing class or method raises NoClassDefFoundError / NoSuchMethodError
    // inside the VM: that only means "not found" to us, so clear it.
    jclass cls = e->FindClass(classPath);
    if (!cls) {
        if (e->ExceptionCheck()) e->ExceptionClear();
        return false;
    }
    jmethodID method = e->GetStaticMethodID(cls, name, signature);
    if (!method) {
        if (e->ExceptionCheck()) e->ExceptionClear();
        e->DeleteLocalRef(cls);
        return false;
    }
    out.env = e;
    out.classRef = cls;
    out.method = method;
    return true;
}

void JniHostLookup::clearHostException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionClear();
    engine::debug_log("A host method raised an exception; it was cleared and the game carries on");
}

void JniHostLookup::callStaticVoid(const MethodRef& m) {
    auto* e = static_cast<JNIEnv*>(m.env);
    e->CallStaticVoidMethod(static_cast<jclass>(m.classRef), static_cast<jmethodID>(m.method));
    clearHostException(e);
}

void JniHostLookup::callStaticVoidLong(const MethodRef& m, int64_t arg) {
    auto* e = static_cast<JNIEnv*>(m.env);
    e->CallStaticVoidMethod(static_cast<jclass>(m.classRef), static_cast<jmethodID>(m.method),
                            static_cast<jlong>(arg));
    clearHostException(e);
}

void JniHostLookup::releaseClass(const MethodRef& m) {
    if (m.env && m.classRef) static_cast<JNIEnv*>(m.env)->DeleteLocalRef(static_cast<jclass>(m.classRef));
}

}  // namespace host
