// Scenes by name or build index, loaded at once or in the background with held-back
// activation. Loading replaces the current scene; objects kept by dontDestroyOnLoad stay.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class World;

/// A background scene load. While activation is held back, progress stops at exactly
/// 0.9 and the load is not done; once allowed, the scene replaces the current one at the
/// end of a frame and the load reports done with progress 1.
class AsyncLoad {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// The scene does not exist or its file was refused; it never completes.
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    const std::string& sceneName() const { return name_; }

    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    enum class Stage { Read, Parse, Ready, Done, Failed };
    Stage stage_ = Stage::Read;
    std::string name_;
    int index_ = -1;
    std::string text_;
    nlohmann::json doc_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
};

class SceneManager {
  public:
    explicit SceneManager(World& world);

    // The build list: scene names by build index; scene files are scenes/<name>.json.
    void setBuildList(std::vector<std::string> names) { build_ = std::move(names); }
    /// Reads {"scenes": ["splash", ...]} from an asset path; false with `error` on failure.
    bool loadBuildList(const std::string& assetPath, std::string& error);
    int sceneCount() const { return static_cast<int>(build_.size()); }
    /// The build index of a scene, or -1.
    int buildIndexOf(const std::string& name) const;
    std::string sceneNameAt(int index) const;

    const std::string& activeSceneName() const { return activeName_; }
    /// The build index of the active scene (-1 for a scene not in the build list).
    int activeBuildIndex() const { return activeIndex_; }

    /// Replaces the current scene at the end of this frame. False (and a log line) when
    /// the scene does not exist.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);

    /// Loads at once, outside the frame (start-up and tests). Returns the error, or "".
    std::string loadSceneNow(const std::string& name);
    std::string loadSceneNow(int buildIndex);
    /// Loads a scene from JSON text at once, named `name` (tests and tools).
    std::string loadSceneFromText(const std::string& text, const std::string& name = "inline");

    /// Advances background loads and performs requested switches (end of each frame).
    void frameEnd();

  private:
    static std::string scenePath(const std::string& name) { return "scenes/" + name + ".json"; }
    std::string activate(const nlohmann::json& doc, const std::string& file,
                         const std::string& name, int index);
    void advance(AsyncLoad& op);
    std::shared_ptr<AsyncLoad> startAsync(const std::string& name, int index);

    World& world_;
    std::vector<std::string> build_;
    std::string activeName_;
    int activeIndex_ = -1;
    std::vector<std::shared_ptr<AsyncLoad>> pending_;
};

} // namespace engine
