// The bilinear sampler reaches texels past 2 GiB into a picture: its offsets into the texels
// are as wide as memory. The picture is a sparse mapping of rows 1 GiB apart, of which only
// the texels sampled take memory.
#include "KBilinear.h"

#include <sys/mman.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr int ROW_BYTES = 1 << 30;
constexpr int ROWS = 3;
constexpr size_t MAPPED = size_t(ROW_BYTES) * (ROWS - 1) + 4096;

TEST(Bilinear, BlendsTexelsPast2GiBIntoThePicture)
{
    void* mapped = mmap(nullptr, MAPPED, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* texels = static_cast<std::uint8_t*>(mapped);
    // One texel a row: the second row 1 GiB in, the third 2 GiB in.
    const std::array<std::uint8_t, 4> second{10, 20, 30, 40};
    const std::array<std::uint8_t, 4> third{110, 120, 130, 140};
    std::memcpy(texels + size_t(ROW_BYTES), second.data(), 4);
    std::memcpy(texels + size_t(ROW_BYTES) * 2, third.data(), 4);
    // Halfway between the centres of the last two rows, upright and turned (the rows then run
    // across the output).
    const KBilinear::Axis onTexel{0.5, 1};
    const KBilinear::Axis betweenRows{2, 1};
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned" : "upright");
        std::array<std::uint8_t, 4> pixel{};
        KBilinear::sample({texels, ROW_BYTES, 1, ROWS}, turned ? betweenRows : onTexel,
                          turned ? onTexel : betweenRows, turned, pixel.data(), 4, 1, 1);
        EXPECT_EQ(pixel, (std::array<std::uint8_t, 4>{60, 70, 80, 90}));
    }
    munmap(mapped, MAPPED);
}

} // namespace
