// On the phone the Java VM loads the game's native library and hands us its
// JavaVM here; from then on every host request goes over JNI.
#include "app/host_bridge/jni_host_lookup.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    static host::JniHostLookup lookup(vm);
    host::set_host_lookup(&lookup);
    return JNI_VERSION_1_6;
}
