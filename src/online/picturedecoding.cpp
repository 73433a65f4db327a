#include "picturedecoding.h"

#include "KImage.h"

#include "debugfile.h"

#include <system_error>
#include <utility>

PictureDecoding::PictureDecoding(long format, std::unique_ptr<unsigned char[]> bytes,
                                 std::size_t size)
    : format(format), bytes(std::move(bytes)), size(size), image(std::make_unique<KImage>())
{
    image->setDecodeCancel(&cancelled);
    try {
        thread = std::thread(&PictureDecoding::run, this);
    } catch (const std::system_error& error) {
        DebugFile::instance()->writeFormat("Picture not decoded: no thread (%s)", error.what());
        image.reset();
        done.store(true, std::memory_order_release);
    }
}

PictureDecoding::~PictureDecoding()
{
    cancelled.store(true, std::memory_order_relaxed);
    if (thread.joinable())
        thread.join();
}

void PictureDecoding::run()
{
    if (!image->decodeImage(format, bytes.get(), static_cast<unsigned long>(size)))
        image.reset();
    done.store(true, std::memory_order_release);
}

void PictureDecoding::wait()
{
    if (thread.joinable())
        thread.join();
}

std::unique_ptr<KImage> PictureDecoding::takeImage()
{
    wait();
    if (image)
        image->setDecodeCancel(nullptr);
    return std::move(image);
}
