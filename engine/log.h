#pragma once
// The engine's log: information and error lines, written as given (callers put their tag first).
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

namespace log {
void Info(std::string_view text);
void Error(std::string_view text);

using Sink = std::function<void(LogLevel, std::string_view)>;
// Replaces where lines go (default: information to stdout, errors to stderr). Returns the previous sink.
Sink SetSink(Sink sink);
}  // namespace log

}  // namespace engine
