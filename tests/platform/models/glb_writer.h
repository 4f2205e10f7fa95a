// Writes small glTF binaries for the model tests, so each test can show one fault
// (a bad index, a cut-off file) in a file it made itself.
#pragma once

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace model_test {

class GlbWriter {
  public:
    nlohmann::json doc = {{"asset", {{"version", "2.0"}}}};

    /// Appends floats as an accessor of `type` ("VEC3"...); returns its index.
    int floats(const std::vector<float>& values, const char* type, int perElement) {
        return accessor(values.data(), values.size() * 4, 5126, values.size() / perElement, type);
    }
    int indices(const std::vector<std::uint16_t>& values) {
        return accessor(values.data(), values.size() * 2, 5123, values.size(), "SCALAR");
    }

    std::string bytes() const {
        nlohmann::json d = doc;
        d["buffers"] = {{{"byteLength", bin_.size()}}};
        std::string json = d.dump();
        while (json.size() % 4)
            json += ' ';
        std::string bin(bin_.begin(), bin_.end());
        while (bin.size() % 4)
            bin += '\0';
        std::string out;
        auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
        u32(0x46546C67); // "glTF"
        u32(2);
        u32(std::uint32_t(12 + 8 + json.size() + 8 + bin.size()));
        u32(std::uint32_t(json.size()));
        u32(0x4E4F534A); // "JSON"
        out += json;
        u32(std::uint32_t(bin.size()));
        u32(0x004E4942); // "BIN\0"
        out += bin;
        return out;
    }

  private:
    int accessor(const void* data, std::size_t size, int componentType, std::size_t count,
                 const char* type) {
        while (bin_.size() % 4)
            bin_.push_back(0);
        const std::size_t offset = bin_.size();
        const auto* p = static_cast<const unsigned char*>(data);
        bin_.insert(bin_.end(), p, p + size);
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
        doc["accessors"].push_back({{"bufferView", doc["bufferViews"].size() - 1},
                                    {"componentType", componentType},
                                    {"count", count},
                                    {"type", type}});
        if (std::string(type) == "VEC3" && componentType == 5126) {
            // glTF wants bounds on positions; tinygltf does not insist, but be proper.
            std::vector<float> mn(3, 1e30f), mx(3, -1e30f);
            for (std::size_t i = 0; i < count; ++i)
                for (int c = 0; c < 3; ++c) {
                    float v;
                    std::memcpy(&v, p + (i * 3 + std::size_t(c)) * 4, 4);
                    mn[std::size_t(c)] = std::min(mn[std::size_t(c)], v);
                    mx[std::size_t(c)] = std::max(mx[std::size_t(c)], v);
                }
            doc["accessors"].back()["min"] = mn;
            doc["accessors"].back()["max"] = mx;
        }
        return int(doc["accessors"].size() - 1);
    }

    std::vector<unsigned char> bin_;
};

} // namespace model_test
