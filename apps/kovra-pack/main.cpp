// kovra-pack: makes signing keys, package folders, the editor's simulated manifest
// and the built-in file manifest.
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "PackTool.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  kovra-pack keygen --private FILE --public FILE\n"
    "  kovra-pack build --source DIR --key PRIVATE.pem --out DIR [--version V]\n"
    "  kovra-pack simulate --source DIR --app DIR\n"
    "  kovra-pack builtin --package DIR --app DIR [--location LOCATION]...\n";

struct Args {
    std::map<std::string, std::string> single;
    std::vector<std::string> locations;
};

Args Parse(const std::vector<std::string>& args) {
    Args out;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0 || i + 1 >= args.size()) throw Kovra::Pack::PackError("unexpected argument " + a);
        const std::string value = args[++i];
        if (a == "--location") out.locations.push_back(value);
        else out.single[a.substr(2)] = value;
    }
    return out;
}

const std::string& Need(const Args& args, const std::string& name) {
    auto it = args.single.find(name);
    if (it == args.single.end()) throw Kovra::Pack::PackError("--" + name + " is required");
    return it->second;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        const Args a = Parse(args);
        const std::string& command = args[0];
        if (command == "keygen") {
            Kovra::Pack::WriteKeyPair(Need(a, "private"), Need(a, "public"));
        } else if (command == "build") {
            std::optional<std::string> version;
            if (auto it = a.single.find("version"); it != a.single.end()) version = it->second;
            auto manifest = Kovra::Pack::BuildPackage(Need(a, "source"), Need(a, "key"), Need(a, "out"), version);
            std::printf("built %s %s: %zu assets, %zu files\n", manifest.package.c_str(), manifest.version.c_str(),
                        manifest.assets.size(), manifest.files.size());
        } else if (command == "simulate") {
            std::printf("%s\n", Kovra::Pack::WriteSimulatedManifest(Need(a, "source"), Need(a, "app")).c_str());
        } else if (command == "builtin") {
            std::printf("%s\n", Kovra::Pack::WriteBuiltinFiles(Need(a, "package"), Need(a, "app"), a.locations).c_str());
        } else {
            std::fprintf(stderr, "kovra-pack: unknown command %s\n%s", command.c_str(), kUsage);
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kovra-pack: %s\n", e.what());
        return 1;
    }
    return 0;
}
