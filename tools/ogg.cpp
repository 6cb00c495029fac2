// Ogg Vorbis encoding through libvorbisenc.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

#include "sound.h"

namespace gen {
namespace {

// Owns every libvorbis/libogg state of one encoding, released in reverse.
class Encoder {
 public:
  // A constructor that throws never has its destructor run, so the failure path clears vi_ itself;
  // nothing else is initialised by then.
  Encoder(int channels, int serial, float quality) {
    vorbis_info_init(&vi_);
    if (vorbis_encode_init_vbr(&vi_, channels, kRate, quality) != 0) {
      vorbis_info_clear(&vi_);
      throw std::runtime_error("vorbis: cannot set up the encoder");
    }
    vorbis_comment_init(&vc_);
    vorbis_analysis_init(&vd_, &vi_);
    vorbis_block_init(&vd_, &vb_);
    ogg_stream_init(&os_, serial);
  }
  ~Encoder() {
    ogg_stream_clear(&os_);
    vorbis_block_clear(&vb_);
    vorbis_dsp_clear(&vd_);
    vorbis_comment_clear(&vc_);
    vorbis_info_clear(&vi_);
  }
  // A copy would share the libraries' buffers, and both destructors would free them.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // Call once, before the first Feed: a decoder needs the three header packets ahead of any audio.
  // Flushing forces out partly filled pages, so the audio starts on a new page.
  void Headers() {
    ogg_packet id, comment, code;
    vorbis_analysis_headerout(&vd_, &vc_, &id, &comment, &code);
    ogg_stream_packetin(&os_, &id);
    ogg_stream_packetin(&os_, &comment);
    ogg_stream_packetin(&os_, &code);
    ogg_page page;
    while (ogg_stream_flush(&os_, &page) != 0) Append(page);
  }

  // Feeds `n` frames (n = 0 ends the stream) and writes what is ready.
  void Feed(const Stereo& pcm, std::size_t from, int n) {
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd_, n);
      std::copy_n(pcm.l.begin() + static_cast<std::ptrdiff_t>(from), n, buf[0]);
      std::copy_n(pcm.r.begin() + static_cast<std::ptrdiff_t>(from), n, buf[1]);
    }
    // Also called with n = 0, which tells libvorbis that the input has ended; the loop below then
    // drains the blocks still held back.
    vorbis_analysis_wrote(&vd_, n);
    while (vorbis_analysis_blockout(&vd_, &vb_) == 1) {
      vorbis_analysis(&vb_, nullptr);
      vorbis_bitrate_addblock(&vb_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd_, &packet) != 0) {
        // ogg_stream_pageout gives a page only when enough data has gathered or the stream ends,
        // so packets may wait in os_ until a later Feed.
        ogg_stream_packetin(&os_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&os_, &page) != 0) Append(page);
      }
    }
  }

  std::vector<std::uint8_t> Take() { return std::move(out_); }

 private:
  void Append(const ogg_page& page) {
    out_.insert(out_.end(), page.header, page.header + page.header_len);
    out_.insert(out_.end(), page.body, page.body + page.body_len);
  }

  vorbis_info vi_{};
  vorbis_comment vc_{};
  vorbis_dsp_state vd_{};
  vorbis_block vb_{};
  ogg_stream_state os_{};
  std::vector<std::uint8_t> out_;
};

}  // namespace

std::vector<std::uint8_t> EncodeOgg(const Stereo& pcm, int serial,
                                    float quality) {
  Encoder enc(2, serial, quality);
  enc.Headers();
  // With 2500 frames the calls take 1024, 1024 and 452; the closing call with 0 then brings out
  // the rest.
  constexpr int kChunk = 1024;
  for (std::size_t i = 0; i < pcm.size(); i += kChunk)
    enc.Feed(pcm, i,
             static_cast<int>(std::min<std::size_t>(kChunk, pcm.size() - i)));
  enc.Feed(pcm, 0, 0);
  return enc.Take();
}

}  // namespace gen
