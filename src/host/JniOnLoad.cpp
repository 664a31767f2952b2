// Entry point of the shared library an Android host loads: keeps the VM for
// the host bridge.
#include <jni.h>

#include "host/JniHost.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    host::JniHost::setJavaVM(vm);
    return JNI_VERSION_1_6;
}
