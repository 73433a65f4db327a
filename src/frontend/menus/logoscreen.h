#ifndef LOGOSCREEN_H
#define LOGOSCREEN_H

#include <memory>
#include <string>

namespace DOZE {
class ChunkedImage;
class ImageMap;
}

// One page of the logo sequence: a picture that fades in, stays and fades out over black,
// centred on the screen. Its picture exists only between start and stop, so a page can be
// started again. Times in seconds of the game step.
class LogoScreen {
public:
    LogoScreen();
    ~LogoScreen();
    LogoScreen(const LogoScreen&) = delete;
    LogoScreen& operator=(const LogoScreen&) = delete;

    // A picture of chunks described by folder + name + ".xml".
    void setChunkedImage(const std::string& folder, const std::string& name);
    // A plain image shown whole.
    void setSingleImage(const std::string& folder, const std::string& name);
    void setFadeInTime(double seconds) { fadeInTime = seconds; }
    void setShowTime(double seconds) { showTime = seconds; }
    void setFadeOutTime(double seconds) { fadeOutTime = seconds; }
    // The page starts the menu music loop.
    void setPlayIntroMusic(bool play) { playIntroMusic = play; }

    // Loads the pictures (one that does not load is dropped) and restarts the clock.
    void start();
    // One frame: the clock, the fade, and a black screen behind the page.
    void update();
    void draw();
    // Frees the pictures.
    void stop();
    // True with nothing to show, or once fade-in, show and fade-out have passed.
    bool isDone() const;

    double getOpacity() const { return opacity; }
    double getElapsed() const { return elapsed; }
    bool hasPicture() const { return chunkedImage || singleImage; }

private:
    std::unique_ptr<DOZE::ChunkedImage> chunkedImage;
    std::string chunkedImageName;
    std::string folder;
    std::unique_ptr<DOZE::ImageMap> singleImage;
    std::string singleImageName;
    double fadeInTime = 0.0;
    double showTime = 0.0;
    double fadeOutTime = 0.0;
    double elapsed = 0.0;
    double opacity = 0.0;
    bool playIntroMusic = false;
};

#endif
