#ifndef HEADLESSVIDEO_H
#define HEADLESSVIDEO_H

// Starts SDL's video on the offscreen driver with the software renderer and no sound, unless
// the environment names other drivers, for a tool that walks through the screens. False,
// with the reason on standard error, when there is no video.
bool startHeadlessVideo();

#endif
