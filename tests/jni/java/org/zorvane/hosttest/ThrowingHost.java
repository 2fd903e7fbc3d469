package org.zorvane.hosttest;

/** A host activity whose methods fail: the game must carry on. */
public final class ThrowingHost {
    private ThrowingHost() {}

    public static void showFullAd() {
        Recorder.record("showFullAd", "()V");
        throw new IllegalStateException("the ad network is down");
    }

    public static void shareApp() { Recorder.record("shareApp", "()V"); }
}
