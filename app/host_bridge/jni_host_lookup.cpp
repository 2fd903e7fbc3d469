#include "app/host_bridge/jni_host_lookup.h"

#include "engine/log.h"

namespace host {

JNIEnv* JniHostLookup::env() {
    if (!vm_) return nullptr;
    void* env = nullptr;
    const jint status = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status == JNI_EDETACHED && vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) return static_cast<JNIEnv*>(env);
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
