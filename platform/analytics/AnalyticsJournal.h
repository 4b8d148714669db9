#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace skyramp {

// Where the local analytics services put their events: one JSON object a line
// ({"service":..., "event":..., "time":...}) appended to analytics.jsonl in the data directory,
// and the same lines kept in memory for --print-analytics. Without a file it keeps memory only.
class AnalyticsJournal {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    AnalyticsJournal() = default;
    explicit AnalyticsJournal(std::filesystem::path file) : file_(std::move(file)) {}

    // Returns an error text when the line could not be written, empty on success.
    std::string append(const std::string& service, const std::string& event);
    const std::vector<std::string>& lines() const { return lines_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::vector<std::string> lines_;
};

} // namespace skyramp
