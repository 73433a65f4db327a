#ifndef LOADINGDISPLAY_H
#define LOADINGDISPLAY_H

// The loading message ("ingameloading") in the top-left corner of the screen, white with a
// dark blue shadow, drawn by dialogs over themselves while slow work of theirs waits.
// Singleton; main thread only.
class LoadingDisplay {
public:
    static LoadingDisplay* instance();
    static void deleteInstance();
    static bool instanceExists() { return pinstance != nullptr; }

    LoadingDisplay(const LoadingDisplay&) = delete;
    LoadingDisplay& operator=(const LoadingDisplay&) = delete;

    // Font slot 2, the text's left edge at x 20 and top at y 20; leaves the font white.
    void drawLoadingMessage();

private:
    LoadingDisplay() = default;
    ~LoadingDisplay() = default;

    static LoadingDisplay* pinstance;
};

#endif
