/*
 * Passes each line to one replaceable sink shared by the whole program; the default adds the
 * newline and flushes errors at once.
 */
#include "engine/log.h"

#include <cstdio>
#include <utility>

namespace engine::log {
namespace {

void DefaultSink(LogLevel level, std::string_view text) {
  FILE* out = level == LogLevel::Error ? stderr : stdout;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fputc('\n', out);
  if (level == LogLevel::Error) std::fflush(out);
}

Sink& CurrentSink() {
  static Sink sink = DefaultSink;
  return sink;
}

}  // namespace

void Info(std::string_view text) { CurrentSink()(LogLevel::Info, text); }
void Error(std::string_view text) { CurrentSink()(LogLevel::Error, text); }

Sink SetSink(Sink sink) {
  // Calling an empty std::function throws, so a null sink restores the default.
  if (!sink) sink = DefaultSink;
  return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace engine::log
