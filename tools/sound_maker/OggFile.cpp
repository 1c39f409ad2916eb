/*
 * Encodes mono float samples to an Ogg Vorbis file. Samples go through libvorbis in small blocks,
 * come out as packets, are gathered into Ogg pages and written as each page fills. Encoder owns
 * the library state, so every return path releases it.
 */
#include "OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "Synth.h"

namespace sound_maker {
namespace {

constexpr float kQuality = 0.4f;  // libvorbis' scale, -0.1 to 1
constexpr size_t kBlock = 1024;   // samples handed to the encoder at a time

// The encoder's state, released however the writing ends.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  bool started = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  // Released in reverse order of setup, since the block depends on the dsp state and that on info.
  // If the encoder setup failed, only comment and info exist to clear.
  ~Encoder() {
    if (started) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

// The page points into the stream's own memory, so it must be written before the next call on that
// stream.
void WritePage(std::ofstream& out, const ogg_page& page) {
  out.write(reinterpret_cast<const char*>(page.header), page.header_len);
  out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

bool WriteOgg(const std::filesystem::path& file, const std::vector<float>& samples) {
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, 1, kSampleRate, kQuality) != 0) return false;
  vorbis_comment_add_tag(&e.comment, "ENCODER", "tavro_sound_maker");
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  // A fixed serial number: the same sounds make the same file, so a rebuild changes nothing.
  ogg_stream_init(&e.stream, 0x7a7a);
  e.started = true;

  // Opened only after the encoder accepts its settings, so a refusal leaves an existing file
  // untouched.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  ogg_packet header, commentPacket, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentPacket, &codebooks);
  // The three headers must come first, in this order. Flushing them makes the audio begin on a new
  // page.
  ogg_stream_packetin(&e.stream, &header);
  ogg_stream_packetin(&e.stream, &commentPacket);
  ogg_stream_packetin(&e.stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page) != 0) WritePage(out, page);

  size_t at = 0;
  bool ended = false;
  while (!ended) {
    // 2500 samples give counts of 1024, 1024, 452 and then 0, which signals the end. Empty input
    // signals it on the first pass.
    const size_t count = std::min(kBlock, samples.size() - at);
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
      for (size_t i = 0; i < count; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
      at += count;
    }
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));  // 0: the end of the stream
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
      vorbis_analysis(&e.block, nullptr);
      vorbis_bitrate_addblock(&e.block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
        ogg_stream_packetin(&e.stream, &packet);
        while (ogg_stream_pageout(&e.stream, &page) != 0) {
          WritePage(out, page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    // Stops the loop even if no end-of-stream page came out.
    if (count == 0 && !ended) {
      while (ogg_stream_flush(&e.stream, &page) != 0) WritePage(out, page);
      ended = true;
    }
  }
  // A failed write leaves the stream in an error state, so this also reports earlier failures.
  return static_cast<bool>(out.flush());
}

}  // namespace sound_maker
