package org.zorvane.hosttest;

/** A host activity with every method the game calls; each records its name, signature and argument. */
public final class FullHost {
    private FullHost() {}

    public static void hideAd() { Recorder.record("hideAd", "()V"); }
    public static void showAd() { Recorder.record("showAd", "()V"); }
    public static void showFullAd() { Recorder.record("showFullAd", "()V"); }
    public static void Prealod_fullad() { Recorder.record("Prealod_fullad", "()V"); }
    public static void shareApp() { Recorder.record("shareApp", "()V"); }
    public static void rateUs() { Recorder.record("rateUs", "()V"); }
    public static void moreGames() { Recorder.record("moreGames", "()V"); }
    public static void game_desc() { Recorder.record("game_desc", "()V"); }
    public static void playphone_showLederBoard() { Recorder.record("playphone_showLederBoard", "()V"); }
    public static void playphone_submitscore() { Recorder.record("playphone_submitscore", "()V"); }
    public static void extiDialog() { Recorder.record("extiDialog", "()V"); }
    public static void showChartboost_FULLAD() { Recorder.record("showChartboost_FULLAD", "()V"); }
    public static void showChartboost_MOREAPP() { Recorder.record("showChartboost_MOREAPP", "()V"); }
    public static void showChartboost_VIDEOADD() { Recorder.record("showChartboost_VIDEOADD", "()V"); }
    public static void Adcolony_V4V_Video() { Recorder.record("Adcolony_V4V_Video", "()V"); }
    public static void APPNEXT_VIDEO_AD() { Recorder.record("APPNEXT_VIDEO_AD", "()V"); }
    public static void AppLovin_FullAd() { Recorder.record("AppLovin_FullAd", "()V"); }
    public static void viewBoard() { Recorder.record("viewBoard", "()V"); }
    public static void displayVideoAds() { Recorder.record("displayVideoAds", "()V"); }
    public static void showLeaderBoard() { Recorder.record("showLeaderBoard", "()V"); }
    public static void shareTwitter() { Recorder.record("shareTwitter", "()V"); }
    public static void shareFb() { Recorder.record("shareFb", "()V"); }
    public static void isSignedIn() { Recorder.record("isSignedIn", "()V"); }
    public static void gameServicesSignIn() { Recorder.record("gameServicesSignIn", "()V"); }
    public static void gameServicesSignOut() { Recorder.record("gameServicesSignOut", "()V"); }
    public static void unlockAchievement() { Recorder.record("unlockAchievement", "()V"); }
    public static void incrementAchievement() { Recorder.record("incrementAchievement", "()V"); }
    public static void showAchievements() { Recorder.record("showAchievements", "()V"); }
    public static void showLeaderboard() { Recorder.record("showLeaderboard", "()V"); }

    public static void Submit_Score(long score) { Recorder.record("Submit_Score", "(J)V", score); }
}
