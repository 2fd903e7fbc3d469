package org.zorvane.hosttest;

import java.util.ArrayList;
import java.util.List;

/** Collects the host calls the game makes, in order, for the test to read back. */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();

    private Recorder() {}

    static synchronized void record(String name, String signature) {
        calls.add(name + " " + signature);
    }

    static synchronized void record(String name, String signature, long arg) {
        calls.add(name + " " + signature + " " + arg);
    }

    /** Every call since the last take, one per line, and forgets them. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
