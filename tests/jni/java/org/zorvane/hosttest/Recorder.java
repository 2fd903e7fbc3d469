package org.zorvane.hosttest;

import java.util.ArrayList;
import java.util.List;

/**
 * Collects the host calls the game makes, in order, for the test to read back,
 * and the Java threads they arrived on.
 */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static final List<Thread> callers = new ArrayList<>();

    private Recorder() {}

    static synchronized void record(String name, String signature) {
        calls.add(name + " " + signature);
        noteCaller();
    }

    static synchronized void record(String name, String signature, long arg) {
        calls.add(name + " " + signature + " " + arg);
        noteCaller();
    }

    private static void noteCaller() {
        Thread current = Thread.currentThread();
        for (Thread t : callers) {
            if (t == current) return;
        }
        callers.add(current);
    }

    /** Every call since the last take, one per line, and forgets them (and their threads). */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        callers.clear();
        return all;
    }

    /** How many distinct Java threads the calls since the last take came on. */
    public static synchronized int callerThreads() {
        return callers.size();
    }

    /** Whether any thread the calls since the last take came on is still alive to the VM. */
    public static synchronized boolean anyCallerAlive() {
        for (Thread t : callers) {
            if (t.isAlive()) return true;
        }
        return false;
    }
}
