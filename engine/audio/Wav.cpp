/*
 * Reads WAV bytes into 16-bit clips and writes 16-bit WAV files. parseWav() walks the chunks,
 * takes the layout from the format chunk and converts the first data chunk through decode();
 * readWavFile() only loads the bytes for it. WavWriter puts out a header with provisional sizes,
 * appends samples while counting their bytes, and seeks back on close() to fill the sizes in.
 * Until then the header does not describe the data.
 */
#include "engine/audio/Wav.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace vt {
namespace {

// Assembles little-endian bytes whatever the host's order. The step through unsigned char matters:
// a signed char of 0x80 or more would extend its sign over the higher bytes. The caller makes sure
// that four bytes exist at `at`.
uint32_t u32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t u16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

void putU32(std::FILE* f, uint32_t v) {
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void putU16(std::FILE* f, uint16_t v) {
  unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}

// One sample of the given encoding as a 16-bit value.
int16_t decode(const std::string& b, size_t at, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    uint32_t raw = u32(b, at);
    std::memcpy(&f, &raw, 4);
    // NaN, the one value unequal to itself, becomes silence, and the rest is clamped so that the
    // conversion fits: 0.5 gives 16383, and anything above 1 gives 32767.
    f = f != f ? 0.0f : (f > 1 ? 1 : (f < -1 ? -1 : f));
    return static_cast<int16_t>(f * 32767.0f);
  }
  switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768 and 255 becomes
    // 32512. The wider formats below keep their top two bytes and drop the lower ones.
    case 8: return static_cast<int16_t>((static_cast<int>(static_cast<unsigned char>(b[at])) - 128) << 8);
    case 16: return static_cast<int16_t>(u16(b, at));
    case 24: return static_cast<int16_t>(u16(b, at + 1));
    default: return static_cast<int16_t>(u16(b, at + 2));
  }
}

}  // namespace

std::shared_ptr<AudioClip> parseWav(const std::string& b, const std::string& where) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    logf("audio: {} is not a WAV file (no RIFF/WAVE header)", where);
    return nullptr;
  }
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFmt = false;
  size_t at = 12;
  // Each chunk is a 4-byte id, a 4-byte size and a body. Unknown ids are stepped over, and the
  // loop ends when no full chunk header is left.
  while (at + 8 <= b.size()) {
    std::string id = b.substr(at, 4);
    uint32_t size = u32(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) {
        logf("audio: {}: the format chunk is cut short", where);
        return nullptr;
      }
      format = u16(b, body);
      channels = u16(b, body + 2);
      rate = u32(b, body + 4);
      bits = u16(b, body + 14);
      // The extensible form keeps the real format code in the first two bytes of its sub-format
      // field, 24 bytes into the chunk.
      if (format == 0xFFFE && size >= 26 && body + 26 <= b.size()) format = u16(b, body + 24);  // extensible
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt) {
        logf("audio: {}: sample data comes before the format chunk", where);
        return nullptr;
      }
      bool isFloat = format == 3;
      // Float is accepted at 32 bits only, because decode() reads four bytes for it.
      if (!(format == 1 || (isFloat && bits == 32)) || !(bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
        logf("audio: {}: unsupported encoding (format {}, {} bits); PCM or 32-bit float expected", where, format, bits);
        return nullptr;
      }
      if (channels < 1 || channels > 2 || rate == 0 || rate > 384000) {
        logf("audio: {}: unsupported layout ({} channels at {} Hz); mono or stereo expected", where, channels, rate);
        return nullptr;
      }
      size_t bytes = std::min<size_t>(size, b.size() - body);
      if (bytes < size) logf("audio: {}: sample data is cut short ({} of {} bytes); keeping what is there", where, bytes, size);
      size_t step = static_cast<size_t>(bits / 8);
      size_t frameBytes = step * static_cast<size_t>(channels);
      // Counts whole frames only: 10 bytes of 16-bit stereo make 2 frames, so 4 samples, and the
      // last 2 bytes are left out.
      size_t count = bytes / frameBytes * static_cast<size_t>(channels);
      std::vector<int16_t> pcm(count);
      for (size_t i = 0; i < count; ++i) pcm[i] = decode(b, body + i * step, bits, isFloat);
      std::string name = where;
      if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
      return AudioClip::fromInt16(name, std::move(pcm), channels, static_cast<int>(rate));
    }
    // Chunks start on even offsets, so an odd size is followed by one padding byte that the size
    // does not count.
    at = body + size + (size & 1);
  }
  logf("audio: {}: no sample data in the file", where);
  return nullptr;
}

std::shared_ptr<AudioClip> readWavFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    logf("audio: cannot read {}", path);
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parseWav(ss.str(), path);
}

bool WavWriter::open(const std::string& path, int channels, int sampleRate) {
  // Finishes a file still open from before, so its header is completed rather than lost.
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  path_ = path;
  channels_ = channels;
  rate_ = sampleRate;
  dataBytes_ = 0;
  failed_ = false;
  std::fwrite("RIFF", 1, 4, file_);
  // Provisional: the 36 header bytes that follow this field, with no data yet. close() rewrites it
  // at offset 4, and the data size at offset 40.
  putU32(file_, 36);
  std::fwrite("WAVEfmt ", 1, 8, file_);
  putU32(file_, 16);
  putU16(file_, 1);
  putU16(file_, static_cast<uint16_t>(channels));
  putU32(file_, static_cast<uint32_t>(sampleRate));
  putU32(file_, static_cast<uint32_t>(sampleRate * channels * 2));
  putU16(file_, static_cast<uint16_t>(channels * 2));
  putU16(file_, 16);
  std::fwrite("data", 1, 4, file_);
  putU32(file_, 0);
  return true;
}

void WavWriter::write(const int16_t* samples, size_t count) {
  if (!file_ || failed_) return;
  // A WAV file holds at most 4 GiB of data; stop there rather than write a header that lies.
  if (dataBytes_ + count * 2 > 0xFFFFFFF0u) {
    logf("audio: recording {} reached the WAV size limit; the rest is not recorded", path_);
    failed_ = true;
    return;
  }
  if constexpr (std::endian::native == std::endian::little)
    std::fwrite(samples, sizeof(int16_t), count, file_);
  else
    for (size_t i = 0; i < count; ++i) putU16(file_, static_cast<uint16_t>(samples[i]));
  dataBytes_ += static_cast<uint32_t>(count * 2);
  if (std::ferror(file_)) {
    logf("audio: writing {} failed; the recording stops here", path_);
    failed_ = true;
  }
}

void WavWriter::close() {
  if (!file_) return;
  std::fseek(file_, 4, SEEK_SET);
  // One second of 48000 Hz stereo is 192000 data bytes, which gives 192036 here.
  putU32(file_, 36 + dataBytes_);
  std::fseek(file_, 40, SEEK_SET);
  putU32(file_, dataBytes_);
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace vt
