/*
 * Turns a scene name or build index into a running scene by two routes that meet in activate().
 * The background route queues an AsyncLoad in pending_, and frameEnd() moves it on one stage at a
 * time: Read loads the text, Parse makes the JSON document, Ready waits for permission and then
 * switches. The immediate route, loadSceneNow() and loadSceneFromText(), does its work inside one
 * call and returns the error text. Lookups by name or index go through build_, so that list has to
 * be filled first.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/scene_file.h"
#include "platform/core/text_file.h"
#include "platform/core/world.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {}

bool SceneManager::loadBuildList(const std::string& assetPath, std::string& error) {
    std::string text, why;
    if (!readTextFile(world_.assets().fullPath(assetPath), text, &why)) {
        error = "build list '" + assetPath + "' " + why;
        return false;
    }
    try {
        auto doc = nlohmann::json::parse(text);
        std::vector<std::string> names;
        // Names are gathered in a local list first, so a missing "scenes" key or an entry that is
        // not a string throws before build_ changes, and the previous list stays in use.
        for (const auto& n : doc.at("scenes"))
            names.push_back(n.get<std::string>());
        build_ = std::move(names);
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = "build list '" + assetPath + "': " + e.what();
        return false;
    }
}

int SceneManager::buildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::sceneNameAt(int index) const {
    if (index < 0 || index >= sceneCount()) return {};
    return build_[index];
}

std::shared_ptr<AsyncLoad> SceneManager::startAsync(const std::string& name, int index) {
    auto op = std::make_shared<AsyncLoad>();
    op->name_ = name;
    op->index_ = index;
    if (index < 0) {
        op->stage_ = AsyncLoad::Stage::Failed;
        op->failed_ = true;
        op->error_ = "scene '" + name + "' is not in the build list";
        world_.log().error(op->error_);
        return op;
    }
    // The queue shares ownership, so a load carries on when the caller drops the handle, as
    // loadScene() does.
    pending_.push_back(op);
    return op;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    return startAsync(name, buildIndexOf(name));
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex) {
    const std::string name = sceneNameAt(buildIndex);
    // The index -1 forces the failure branch: asking for 7 in a list of 3 gives a failed load
    // named #7.
    if (name.empty()) return startAsync("#" + std::to_string(buildIndex), -1);
    return startAsync(name, buildIndex);
}

// The result only says whether the name is in the build list. A missing or malformed file is found
// later, in advance(), and is then reported through the log.
bool SceneManager::loadScene(const std::string& name) {
    auto op = loadSceneAsync(name);
    return !op->failed();
}

bool SceneManager::loadScene(int buildIndex) {
    auto op = loadSceneAsync(buildIndex);
    return !op->failed();
}

void SceneManager::advance(AsyncLoad& op) {
    using S = AsyncLoad::Stage;
    auto fail = [&](std::string error) {
        op.stage_ = S::Failed;
        op.failed_ = true;
        op.error_ = std::move(error);
        world_.log().error(op.error_);
    };
    switch (op.stage_) {
    case S::Read:
        if (const std::string problem = AssetManager::pathProblem(scenePath(op.name_));
            !problem.empty()) {
            fail(problem);
            return;
        }
        if (std::string why;
            !readTextFile(world_.assets().fullPath(scenePath(op.name_)), op.text_, &why)) {
            fail("scene file '" + scenePath(op.name_) + "' " + why);
            return;
        }
        op.stage_ = S::Parse;
        op.progress_ = 0.3f;
        return;
    case S::Parse: {
        std::string error;
        if (!parseSceneText(op.text_, scenePath(op.name_), op.doc_, error)) {
            fail(error);
            return;
        }
        op.text_.clear();
        op.stage_ = S::Ready;
        op.progress_ = 0.9f;
        return;
    }
    case S::Ready: {
        // Held back, the load stays in pending_ at 0.9, and the flag is read again at the next
        // frame end.
        if (!op.allowSceneActivation) return;
        std::string error = activate(op.doc_, scenePath(op.name_), op.name_, op.index_);
        if (!error.empty()) {
            fail(error);
            return;
        }
        op.doc_ = nullptr;
        op.stage_ = S::Done;
        op.progress_ = 1.0f;
        op.done_ = true;
        return;
    }
    default:
        return;
    }
}

void SceneManager::frameEnd() {
    // One stage per load per frame, so a loading bar has frames to show progress in.
    auto list = pending_;
    // Activation can wake components that ask for another load, which appends to pending_. Walking
    // a copy keeps the iteration valid, and the newcomer gets its first stage at the next frame
    // end.
    for (auto& op : list) {
        advance(*op);
        if (op->done_) break; // the scene changed; later loads continue next frame
    }
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [](const std::shared_ptr<AsyncLoad>& op) {
                                      return op->done_ || op->failed_;
                                  }),
                   pending_.end());
}

std::string SceneManager::activate(const nlohmann::json& doc, const std::string& file,
                                   const std::string& name, int index) {
    // Build first: a refused file leaves the current scene running.
    SceneBuild b = buildScene(world_, doc, file);
    if (!b.ok()) return b.error;
    world_.destroySceneObjects();
    // The name and index change before the new objects wake, so their start-up code already sees
    // the new scene as the active one.
    activeName_ = name;
    activeIndex_ = index;
    world_.activateBuilt(b.roots);
    return {};
}

// Leaves pending_ alone, so a background load requested earlier still goes on and replaces this
// scene when it activates.
std::string SceneManager::loadSceneNow(const std::string& name) {
    const int index = buildIndexOf(name);
    if (index < 0) return "scene '" + name + "' is not in the build list";
    // Scene names come from the build list, which a modder may edit.
    if (std::string problem = AssetManager::pathProblem(scenePath(name)); !problem.empty())
        return problem;
    std::string text, error, why;
    if (!readTextFile(world_.assets().fullPath(scenePath(name)), text, &why))
        return "scene file '" + scenePath(name) + "' " + why;
    nlohmann::json doc;
    if (!parseSceneText(text, scenePath(name), doc, error)) return error;
    return activate(doc, scenePath(name), name, index);
}

std::string SceneManager::loadSceneNow(int buildIndex) {
    const std::string name = sceneNameAt(buildIndex);
    if (name.empty()) return "no scene has build index " + std::to_string(buildIndex);
    return loadSceneNow(name);
}

std::string SceneManager::loadSceneFromText(const std::string& text, const std::string& name) {
    nlohmann::json doc;
    std::string error;
    if (!parseSceneText(text, name, doc, error)) return error;
    // A name absent from the build list makes the active index -1.
    return activate(doc, name, name, buildIndexOf(name));
}

} // namespace engine
