#pragma once
// WAV files: reading clips, and writing a 16-bit stream whose header is completed on close.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace vt {

class AudioClip;

/// Reads a RIFF WAVE file into a clip; logs what and where when it is missing or malformed, returns nullptr.
std::shared_ptr<AudioClip> readWavFile(const std::string& path);
/// Parses WAV bytes (named `where` in messages).
std::shared_ptr<AudioClip> parseWav(const std::string& bytes, const std::string& where);

class WavWriter {
 public:
  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter() { close(); }
  /// Starts a 16-bit PCM file; false when it cannot be created.
  bool open(const std::string& path, int channels, int sampleRate);
  /// Appends interleaved samples.
  void write(const int16_t* samples, size_t count);
  /// Completes the header and closes the file.
  void close();
  /// True between a successful open() and close().
  bool isOpen() const { return file_ != nullptr; }
  /// The file being written.
  const std::string& path() const { return path_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  uint32_t dataBytes_ = 0;
  int channels_ = 2, rate_ = 48000;
  bool failed_ = false;
};

}  // namespace vt
