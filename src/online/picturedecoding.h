#ifndef PICTUREDECODING_H
#define PICTUREDECODING_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

class KImage;

// A downloaded picture decoded on a thread of its own, so that no frame waits for the
// decoder. The program's one thread of its own besides the audio callback: it touches only
// the bytes it was given and the image it decodes into; the owner asks isDone once a frame
// and takes the image on its own thread (textures are made there). Destroying it cancels a
// decode that still runs (the JPEG and PNG decoders stop within a row) and waits for the
// thread, so that a close during a decode ends at once. A picture larger than the size it
// is drawn at is scaled down to that size there too, keeping its aspect.
class PictureDecoding {
public:
    // format: KImage's. fitWidth, fitHeight: the largest size the picture is drawn at; 0
    // keeps it as decoded.
    PictureDecoding(long format, std::unique_ptr<unsigned char[]> bytes, std::size_t size,
                    std::uint32_t fitWidth = 0, std::uint32_t fitHeight = 0);
    ~PictureDecoding();
    PictureDecoding(const PictureDecoding&) = delete;
    PictureDecoding& operator=(const PictureDecoding&) = delete;

    bool isDone() const { return done.load(std::memory_order_acquire); }
    // Blocks until the decode has ended.
    void wait();
    // Once done: the decoded picture, or null when it could not be decoded (or the thread
    // could not be started).
    std::unique_ptr<KImage> takeImage();
    // Once done: the size the picture decoded to, before any scaling.
    std::uint32_t getDecodedWidth() const { return decodedWidth; }
    std::uint32_t getDecodedHeight() const { return decodedHeight; }

private:
    void run();
    // Scales the decoded picture down to fit fitWidth x fitHeight.
    void fit();

    const long format;
    const std::unique_ptr<unsigned char[]> bytes;
    const std::size_t size;
    const std::uint32_t fitWidth;
    const std::uint32_t fitHeight;
    std::uint32_t decodedWidth = 0;
    std::uint32_t decodedHeight = 0;
    std::unique_ptr<KImage> image;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::thread thread;
};

#endif
