/*
 * Encodes a mono clip held in memory into the bytes of a complete WAV or Ogg Vorbis file. The WAV
 * path writes a fixed 44-byte header, then each sample as 16-bit little-endian PCM. The Ogg path
 * drives libvorbis and libogg in their usual order: headers, then analysis blocks, bitrate packets
 * and pages, collecting every page into the output. Neither touches the file system.
 */
#include "audioencode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <vorbis/vorbisenc.h>

namespace {

// Lowest byte first: 0x12345678 with bytes = 4 appends 78 56 34 12; with bytes = 2 only the low
// two bytes go out.
void appendLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xff));
}

// The literal holds five chars counting its terminator; only the four tag letters are copied.
void appendTag(std::vector<uint8_t>& out, const char (&tag)[5])
{
    out.insert(out.end(), tag, tag + 4);
}

void appendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> encodeWav(const MonoClip& clip)
{
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    appendTag(out, "RIFF");
    // The RIFF size counts everything after these first 8 bytes: the 36 remaining header bytes
    // plus the sample data.
    appendLittleEndian(out, 36 + dataBytes, 4);
    appendTag(out, "WAVE");
    appendTag(out, "fmt ");
    appendLittleEndian(out, 16, 4);                          // chunk size
    appendLittleEndian(out, 1, 2);                           // PCM
    appendLittleEndian(out, 1, 2);                           // channels
    appendLittleEndian(out, static_cast<uint32_t>(clip.rate), 4);
    appendLittleEndian(out, static_cast<uint32_t>(clip.rate * 2), 4); // bytes per second
    appendLittleEndian(out, 2, 2);                           // block align
    appendLittleEndian(out, 16, 2);                          // bits per sample
    appendTag(out, "data");
    appendLittleEndian(out, dataBytes, 4);
    for (const float sample : clip.samples) {
        // Clamping before scaling keeps the value within int16: 0.5 gives lround(16383.5) = 16384,
        // and -1 gives -32767.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        // Going through int16_t keeps the two's-complement low bytes of a negative value, e.g.
        // -32767 becomes 0x8001 and is written as 01 80.
        appendLittleEndian(out, static_cast<uint32_t>(static_cast<int16_t>(value)), 2);
    }
    return out;
}

std::vector<uint8_t> encodeOgg(const MonoClip& clip, float quality)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // On refusal nothing else has been set up yet, so only info needs clearing and the result is
    // empty.
    if (vorbis_encode_init_vbr(&info, 1, clip.rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number keeps the output identical from run to run.
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // The headers stand on pages of their own so that audio starts on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    const size_t chunk = 4096;
    size_t position = 0;
    bool finished = false;
    while (!finished) {
        // position never passes the end, so count reaches 0 once every sample has been fed; for an
        // empty clip that happens on the first pass.
        const size_t count = std::min(chunk, clip.samples.size() - position);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0); // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy_n(clip.samples.begin() + static_cast<std::ptrdiff_t>(position), count, buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            position += count;
        }
        // Each completed block is analysed and passed through bitrate management. Every packet
        // that comes out is paged, and the page marked end-of-stream ends the outer loop.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page) != 0)
                        finished = true;
                }
            }
        }
        // This runs only after the end has been signalled with no end-of-stream page out yet.
        // Without it the loop would keep calling vorbis_analysis_wrote(&dsp, 0).
        if (count == 0 && !finished) {
            // Whatever is left after the last block goes out on a final page.
            while (ogg_stream_flush(&stream, &page) != 0)
                appendPage(out, page);
            finished = true;
        }
    }

    // Torn down in reverse order of setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
