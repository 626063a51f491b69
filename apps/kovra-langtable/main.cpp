// kovra-langtable: writes the built-in language table from JSON sources.
//
//   kovra-langtable -o languageconfig.bytes a.json [b.json ...]
//
// Each source is an array of entries {"key": .., "CN": .., "TC": .., "EN": .., "TH": ..},
// all texts. The table holds the entries of all sources in the order given. Every
// problem is reported with its file and entry (a duplicate key, a missing or
// extra column, a value that is not a text); then nothing is written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/ByteBuffer.h"
#include "engine/Json.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kColumns[] = {"key", "CN", "TC", "EN", "TH"};

struct Row {
    std::string texts[5];
};

struct Origin {
    std::string file;
    size_t entry;
};

std::string Describe(const Origin& origin) {
    return origin.file + ": entry " + std::to_string(origin.entry);
}

class TableSource {
public:
    void Read(const fs::path& file) {
        const std::string name = file.string();
        std::ifstream in(file, std::ios::binary);
        if (!in) return Fail(name + ": cannot be read");
        std::stringstream content;
        content << in.rdbuf();
        auto json = Engine::TryParseJson(content.str());
        if (!json) return Fail(name + ": is not valid JSON");
        if (!json->is_array()) return Fail(name + ": expects an array of entries {key, CN, TC, EN, TH}");
        for (size_t i = 0; i < json->size(); ++i) ReadEntry((*json)[i], Origin{name, i + 1});
    }

    bool Ok() const { return errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }

    std::vector<uint8_t> Bytes() const {
        Engine::ByteBuffer out;
        out.WriteCompactUint(static_cast<uint32_t>(rows_.size()));
        for (const auto& row : rows_)
            for (const auto& text : row.texts) out.WriteString(text);
        return out.Bytes();
    }

private:
    void Fail(std::string message) { errors_.push_back(std::move(message)); }

    void ReadEntry(const Engine::Json& entry, const Origin& origin) {
        if (!entry.is_object()) return Fail(Describe(origin) + ": expects an object {key, CN, TC, EN, TH}");
        std::string label = Describe(origin);
        if (auto key = entry.find("key"); key != entry.end() && key->is_string())
            label += " (key \"" + key->get<std::string>() + "\")";
        Row row;
        bool good = true;
        for (size_t c = 0; c < 5; ++c) {
            auto it = entry.find(kColumns[c]);
            if (it == entry.end()) {
                Fail(label + ": misses the column \"" + kColumns[c] + "\"");
                good = false;
            } else if (!it->is_string()) {
                Fail(label + ": the column \"" + kColumns[c] + "\" is not a text");
                good = false;
            } else {
                row.texts[c] = it->get<std::string>();
            }
        }
        for (const auto& [field, value] : entry.items()) {
            bool known = false;
            for (const char* column : kColumns) known = known || field == column;
            if (!known) {
                Fail(label + ": has the unknown column \"" + field + "\"");
                good = false;
            }
        }
        if (!good) return;
        if (row.texts[0].empty()) return Fail(label + ": the key is empty");
        auto [first, added] = seen_.emplace(row.texts[0], origin);
        if (!added) return Fail(label + ": duplicate key, first given by " + Describe(first->second));
        rows_.push_back(std::move(row));
    }

    std::vector<Row> rows_;
    std::map<std::string, Origin> seen_;
    std::vector<std::string> errors_;
};

// Through a temporary file beside the output, so a reader never sees half a table.
bool WriteAtomically(const fs::path& output, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    if (output.has_parent_path()) fs::create_directories(output.parent_path(), error);
    const fs::path temporary = output.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::cerr << "kovra-langtable: " << temporary.string() << ": cannot be written\n";
            return false;
        }
    }
    fs::rename(temporary, output, error);
    if (error) {
        std::cerr << "kovra-langtable: " << output.string() << ": " << error.message() << "\n";
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

int Usage(const std::string& message) {
    std::cerr << "kovra-langtable: " << message << "\nusage: kovra-langtable -o OUTPUT SOURCE.json...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path output;
    std::vector<fs::path> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o") {
            if (i + 1 >= argc) return Usage("-o needs a file");
            output = argv[++i];
        } else {
            sources.emplace_back(arg);
        }
    }
    if (output.empty()) return Usage("no output file");
    if (sources.empty()) return Usage("no source file");

    TableSource table;
    for (const auto& source : sources) table.Read(source);
    if (!table.Ok()) {
        for (const auto& line : table.Errors()) std::cerr << "kovra-langtable: " << line << "\n";
        return 1;
    }
    return WriteAtomically(output, table.Bytes()) ? 0 : 1;
}
