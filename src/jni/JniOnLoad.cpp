// Called when a Java host loads the library: keeps the VM for the host
// bridge, which finds the host class now, while the loading thread's class
// loader knows the app's classes.
#include <jni.h>

#include "host/JniHost.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    host::JniHost::setJavaVM(vm);
    return JNI_VERSION_1_6;
}
