#pragma once
// The host lookup over JNI: on the phone every AdmobHelper operation reaches
// the host activity's static methods through the Java VM the platform hands
// us. Nothing is cached: each lookup finds the class and the method again,
// and the local class reference is released after the call. A thread the VM
// does not know is attached on its first call and detached when it ends; a
// thread someone else attached is left as it is.

#include "app/host_bridge/host_lookup.h"

#include <jni.h>

namespace host {

class JniHostLookup : public HostLookup {
public:
    // `vm` is the platform's Java VM (or a test's); not owned.
    explicit JniHostLookup(JavaVM* vm) : vm_(vm) {}

    bool findStaticMethod(const char* classPath, const char* name, const char* signature, MethodRef& out) override;
    void callStaticVoid(const MethodRef& m) override;
    void callStaticVoidLong(const MethodRef& m, int64_t arg) override;
    void releaseClass(const MethodRef& m) override;

private:
    // The JNIEnv of the calling thread, attaching the thread first when the
    // VM does not know it yet (it is detached when the thread ends). Null when
    // the VM refuses.
    JNIEnv* env();
    // Clears an exception the host method left behind; logs one line.
    static void clearHostException(JNIEnv* env);

    JavaVM* vm_;
};

}  // namespace host
