package org.zorvane.hosttest;

/**
 * A host activity that lacks most methods, and has some with the wrong
 * signature: lookups must fail quietly and leave no exception pending.
 */
public final class PartialHost {
    private PartialHost() {}

    public static void showFullAd() { Recorder.record("showFullAd", "()V"); }

    /** Wrong signature on purpose: the game looks for "()V". */
    public static void showAd(int unused) { Recorder.record("showAd", "(I)V"); }

    /** Wrong signature on purpose: the game looks for "(J)V". */
    public static void Submit_Score(int score) { Recorder.record("Submit_Score", "(I)V", score); }
}
