#pragma once
// The narrow interface through which AdmobHelper reaches the host activity:
// find a static method by class path, name and type signature; call it (with
// no argument or one 64-bit argument); release the class reference.
//
// On the phone this is JNI (jni_host_lookup.h). On the desktop it is an
// in-process registry of host methods (desktop_host.h) so that a lookup that
// names a wrong class, name or signature finds nothing, exactly as on the
// phone.

#include <cstdint>
#include <memory>

namespace host {

// What a successful lookup hands back: an opaque class reference and method
// handle, valid until release().
struct MethodRef {
    void* env = nullptr;
    void* classRef = nullptr;
    void* method = nullptr;
};

class HostLookup {
public:
    virtual ~HostLookup() = default;
    // False when the class or the method does not exist (no error is left
    // behind in the host).
    virtual bool findStaticMethod(const char* classPath, const char* name, const char* signature,
                                  MethodRef& out) = 0;
    virtual void callStaticVoid(const MethodRef& m) = 0;
    virtual void callStaticVoidLong(const MethodRef& m, int64_t arg) = 0;
    virtual void releaseClass(const MethodRef& m) = 0;
};

// The lookup every AdmobHelper call goes through. Never null once the game
// has started (the desktop host by default).
HostLookup& host_lookup();
// Replaces the lookup (start-up or tests); the caller keeps ownership.
void set_host_lookup(HostLookup* lookup);

}  // namespace host
