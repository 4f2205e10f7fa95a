/*
 * Owns the objects and runs them frame by frame, from creation and wake-up to destruction and
 * lookup. objects_ holds the owning pointers, while the update lists and the name, tag and type
 * indexes hold raw ones, so processDestroyed must purge these before it frees anything. A
 * component goes from awake to onEnable through setLive, then to start at the next runStarts, and
 * only then gets updates. Destroy requests are queued and carried out by processDestroyed, which
 * frame() calls near its end. Trees under construction carry building_, which holds wake-ups back
 * until activateBuilt.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/core_types.h"
#include "platform/core/scene_manager.h"

namespace engine {

World::World(WorldOptions options) : random_(options.seed), assets_(options.assetRoot, types_) {
    scheduler_ = std::make_unique<Scheduler>(time_, log_);
    scenes_ = std::make_unique<SceneManager>(*this);
    registerCoreTypes(*this);
    // Room for the objects destroyed mid-level (a passenger walking off with its pieces,
    // one destroyed from inside another's onDestroy), so the first of them does not
    // allocate in its frame.
    constexpr std::size_t kDestroyDepths = 2, kSubtreeObjects = 64, kQueued = 16;
    destroyScratch_.resize(kDestroyDepths);
    for (auto& list : destroyScratch_)
        list.reserve(kSubtreeObjects);
    // The queues swap with their working lists: both sides need room from the start.
    destroyQueue_.reserve(kQueued);
    destroying_.reserve(kQueued);
    componentDestroyQueue_.reserve(kQueued);
    destroyingComponents_.reserve(kQueued);
}

World::~World() {
    // Tear down in the order a scene switch would, so onDisable/onDestroy see a whole world.
    for (auto& o : objects_)
        o->persistent_ = false;
    destroySceneObjects();
    // Goes after the teardown, because setLive and destroyComponentNow still call into the
    // scheduler while objects are being destroyed.
    scheduler_.reset();
    objects_.clear();
}

template <class Fn> void World::forLive(const std::vector<Component*>& list, Fn&& fn) {
    // New components are appended; they wait for their start next frame. Removal only
    // happens at the end of the frame, so indices stay valid.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->live_ && c->started_) fn(*c);
    }
}

void World::frame(float unscaledSeconds) {
    input_.beginFrame();
    const int steps = time_.beginFrame(unscaledSeconds);
    // Starts run once, before the fixed steps, so a component that first goes live during the
    // updates below gets its start next frame and no update before it.
    runStarts();
    for (int i = 0; i < steps; ++i) {
        time_.inFixedStep_ = true;
        forLive(fixedUpdaters_, [](Component& c) { c.fixedUpdate(); });
        for (auto& [type, s] : systems_)
            s->fixedStep(GameTime::kFixedStep);
        time_.inFixedStep_ = false;
    }
    forLive(updaters_, [](Component& c) { c.update(); });
    scheduler_->runDue();
    forLive(lateUpdaters_, [](Component& c) { c.lateUpdate(); });
    for (auto& [type, s] : systems_)
        s->frameEnd();

    if (!delayedDestroys_.empty()) {
        const double now = time_.time();
        std::vector<GameObject*>& due = dueDestroys_;
        due.clear();
        delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                              [&](const DelayedDestroy& d) {
                                                  auto o = d.object.lock();
                                                  if (!o || o->destroyed_) return true;
                                                  // The small margin absorbs rounding, so an object
                                                  // due at 2.0 still goes when the clock reads
                                                  // 1.9999999999.
                                                  if (d.at > now + 1e-9) return false;
                                                  due.push_back(o.get());
                                                  return true;
                                              }),
                               delayedDestroys_.end());
        for (GameObject* o : due)
            destroy(o);
    }
    processDestroyed();
    scenes_->frameEnd();
}

void World::runStarts() {
    // size() is read each round, as a start() may bring more components to life; those start in
    // this same frame.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Cleared even when the component is skipped, so that one disabled before its first start
        // can queue again when it is next enabled.
        c->startQueued_ = false;
        if (c->destroyed_ || !c->live_ || c->started_) continue;
        c->started_ = true;
        c->start();
    }
    startQueue_.clear();
}

// The single gate for onEnable and onDisable. live_ changes before the callback, so a repeated
// request, even from inside it, returns at once and the two calls alternate.
void World::setLive(Component& c, bool live) {
    if (c.live_ == live) return;
    c.live_ = live;
    if (live) {
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(&c);
        }
        c.onEnable();
    } else {
        scheduler_->stopAll(c);
        c.onDisable();
    }
}

GameObject* World::createUnbuilt(const std::string& name, Transform* parent) {
    auto o = std::make_shared<GameObject>(*this, name);
    o->building_ = true;
    o->creationOrder_ = ++nextObjectOrder_;
    GameObject* raw = o.get();
    objects_.push_back(std::move(o));
    // A new object has the highest order number, so appending keeps these lists in the creation
    // order that indexErase searches by.
    byName_[raw->name_].push_back(raw);
    byTag_[raw->tag_].push_back(raw);
    if (parent) raw->transform().setParent(parent, false);
    return raw;
}

GameObject* World::createObject(const std::string& name, Transform* parent) {
    GameObject* o = createUnbuilt(name, parent);
    o->building_ = false;
    refreshSubtree(*o);
    return o;
}

void World::registerComponent(Component* c) {
    c->creationOrder_ = ++nextCreationOrder_;
    components_.push_back(c);
    const TypeInfo* type = c->typeInfo();
    // Newest last in every list, so each stays in creation order.
    for (const TypeInfo* t = type; t; t = t->base)
        byType_[t].push_back(c);
    if (type->hasUpdate) updaters_.push_back(c);
    if (type->hasFixedUpdate) fixedUpdaters_.push_back(c);
    if (type->hasLateUpdate) lateUpdaters_.push_back(c);
    GameObject* o = c->owner_;
    if (o->building_ || !o->activeInHierarchy_) return;
    // Added to a live object: wake it at once.
    c->awoken_ = true;
    c->awake();
    // awake may have disabled or destroyed the component or switched off its object, so all three
    // are checked again.
    if (c->enabled_ && o->activeInHierarchy_ && !c->destroyed_) setLive(*c, true);
}

void World::awaken(GameObject& o) {
    // Index loop: awake may add components to this object.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->destroyed_ || !o.activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        if (c->enabled_ && o.activeInHierarchy_ && !c->destroyed_) setLive(*c, true);
    }
}

void World::refreshSubtree(GameObject& root) {
    if (root.building_ || root.destroyed_) return;
    // Lists kept per nesting level (an onEnable here may activate more), so switching
    // objects on and off allocates nothing once they have grown.
    if (activationScratch_.size() <= activationDepth_)
        activationScratch_.resize(activationDepth_ + 1);
    // Moved out rather than referenced, as a nested call may resize activationScratch_ and move
    // its elements.
    ActivationLists lists = std::move(activationScratch_[activationDepth_]);
    ++activationDepth_;
    auto& [subtree, woke, slept] = lists;
    subtree.clear();
    woke.clear();
    slept.clear();
    root.collectSubtree(subtree);
    // Flags first for the whole subtree, then the calls, so a behaviour called here sees
    // a consistent hierarchy.
    for (GameObject* o : subtree) {
        if (o->building_ || o->destroyed_) continue;
        const Transform* p = o->transform().parent();
        // Needs the parent's flag to be up to date already, so collectSubtree has to list parents
        // before children. When a panel goes off, its button with activeSelf_ still true gets now
        // = false and lands in slept.
        const bool parentActive = !p || p->gameObject().activeInHierarchy_;
        const bool now = o->activeSelf_ && parentActive;
        if (now == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = now;
        (now ? woke : slept).push_back(o);
    }
    for (GameObject* o : slept) {
        // A callback may have switched this object back on through a nested refresh, which has
        // then made its calls already.
        if (o->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            setLive(*o->components_[i], false);
    }
    for (GameObject* o : woke)
        if (o->activeInHierarchy_) awaken(*o);
    --activationDepth_;
    activationScratch_[activationDepth_] = std::move(lists);
}

void World::onActiveChanged(GameObject& object) {
    refreshSubtree(object);
}

void World::onComponentEnabledChanged(Component& c) {
    GameObject* o = c.owner_;
    // A component not yet awake needs nothing here, since awaken() reads enabled_ when its turn
    // comes.
    if (!o || o->building_ || !o->activeInHierarchy_ || !c.awoken_) return;
    setLive(c, c.enabled_);
}

// Finishes a built set in three passes: onLoaded everywhere, then building_ off everywhere, then
// activation root by root. Because no object of the set is still building at the first awake, that
// awake can already reach the other roots through findPath or roots().
void World::activateBuilt(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    for (GameObject* r : roots)
        r->collectSubtree(all);
    for (GameObject* o : all)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            o->components_[i]->onLoaded();
    for (GameObject* o : all)
        o->building_ = false;
    for (GameObject* r : roots)
        refreshSubtree(*r);
}

// Drops trees that were never activated, so no onDisable or onDestroy is called; objects and
// components are only flagged and then swept.
void World::discardBuilt(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    for (GameObject* r : roots)
        r->collectSubtree(all);
    for (GameObject* o : all) {
        o->destroyed_ = true;
        for (auto& c : o->components_)
            c->destroyed_ = true;
    }
    for (GameObject* r : roots)
        r->transform().detachFromParent();
    // Nothing is queued for these trees, so without this flag processDestroyed could return before
    // its sweep.
    componentsDirty_ = true;
    processDestroyed();
}

void World::destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyed_) return;
    if (delaySeconds > 0) {
        // A weak pointer, because the object may go earlier by another path. pendingDestroy_ stays
        // unset, so an immediate destroy() in the meantime still works. At time 10 a delay of 2.5
        // falls due at 12.5.
        delayedDestroys_.push_back({object->weak_from_this(), time_.time() + delaySeconds});
        return;
    }
    if (object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    destroyQueue_.push_back(object);
}

void World::destroy(Component* component) {
    if (!component || component->destroyed_ || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    componentDestroyQueue_.push_back(component);
}

void World::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // destroySceneObjects checks persistent_ on roots only, so a child has to become a root to
    // survive; its world pose is kept.
    if (object->transform().parent()) object->transform().setParent(nullptr, true);
    object->persistent_ = true;
}

// onDisable comes before onDestroy, and a component that never had its awake gets no onDestroy.
// The memory stays until processDestroyed sweeps.
void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    setLive(c, false);
    scheduler_->cancelAll(c);
    if (c.awoken_) c.onDestroy();
    c.destroyed_ = true;
    componentsDirty_ = true;
}

void World::destroyNow(GameObject& root) {
    if (root.destroyed_) return;
    if (destroyScratch_.size() <= destroyDepth_) destroyScratch_.resize(destroyDepth_ + 1);
    std::vector<GameObject*> subtree = std::move(destroyScratch_[destroyDepth_]);
    ++destroyDepth_;
    subtree.clear();
    root.collectSubtree(subtree);
    // The whole subtree is disabled before the first onDestroy of this pass, so by then the
    // objects around it have had their onDisable.
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            setLive(*o->components_[i], false);
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            destroyComponentNow(*o->components_[i]);
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
    }
    // Only the root is unlinked, and only now, so an onDestroy above could still walk the tree;
    // links inside the subtree go with it.
    root.transform().detachFromParent();
    componentsDirty_ = true;
    --destroyDepth_;
    subtree.clear();
    destroyScratch_[destroyDepth_] = std::move(subtree);
}

void World::processDestroyed() {
    // onDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Swapped, not moved: both lists keep their room for the next time. A call made
        // from inside (a scene torn down by an onDestroy) works through lists of its own.
        std::vector<GameObject*> nestedObjects;
        std::vector<Component*> nestedComponents;
        const bool nested = processingDestroyed_;
        auto& objects = nested ? nestedObjects : destroying_;
        auto& comps = nested ? nestedComponents : destroyingComponents_;
        processingDestroyed_ = true;
        objects.clear();
        // An onDestroy that queues more objects now fills the emptied destroyQueue_, so the list
        // being walked stays unchanged and the outer loop takes the new ones.
        objects.swap(destroyQueue_);
        for (GameObject* o : objects)
            destroyNow(*o);
        comps.clear();
        // Taken after the objects, so components queued during their teardown go in this round;
        // for one that died with its object, destroyComponentNow returns at once.
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps)
            destroyComponentNow(*c);
        objects.clear();
        comps.clear();
        processingDestroyed_ = nested;
    }
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    auto gone = [](Component* c) { return c->destroyed_; };
    for (auto* list : {&components_, &updaters_, &fixedUpdaters_, &lateUpdaters_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    for (auto& [type, list] : byType_)
        list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
    // The lists are kept when empty: a type seen once is likely to come back.
    auto objectGone = [](GameObject* o) { return o->destroyed_; };
    for (ObjectIndex* index : {&byName_, &byTag_})
        for (auto it = index->begin(); it != index->end();) {
            auto& list = it->second;
            list.erase(std::remove_if(list.begin(), list.end(), objectGone), list.end());
            it = list.empty() ? index->erase(it) : std::next(it);
        }
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                     [](Component* c) { return c->destroyed_; }),
                      startQueue_.end());
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        auto& cs = o->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(),
                                [](const std::shared_ptr<Component>& c) { return c->destroyed_; }),
                 cs.end());
    }
    // Release destroyed objects last: their components die with them.
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(),
                       [](const std::shared_ptr<GameObject>& o) { return o->destroyed_; }),
        objects_.end());
}

void World::destroySceneObjects() {
    // roots() returns a copy, so an onDestroy that creates or detaches objects does not disturb
    // the loop.
    for (GameObject* r : roots())
        if (!r->persistent_) destroyNow(*r);
    // Unbuilt trees (a load in progress) are not roots yet; leave them to their loader.
    processDestroyed();
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && !o->building_ && !o->transform().parent()) out.push_back(o.get());
    return out;
}

// A path has to start at a root, while a plain name matches at any depth. Both give active objects
// only, and a plain name yields the oldest.
GameObject* World::find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') != std::string::npos) {
        GameObject* o = findPath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    return firstIndexed(byName_, nameOrPath);
}

GameObject* World::findPath(const std::string& path) const {
    std::string p = path;
    if (!p.empty() && p[0] == '/') p.erase(0, 1);
    const std::size_t slash = p.find('/');
    // "Canvas/Panel/Button" gives slash = 6, a rootName of "Canvas" and "Panel/Button" for
    // Transform::find. Without a slash, substr(0, npos) takes the whole string.
    const std::string rootName = p.substr(0, slash);
    auto named = byName_.find(rootName);
    if (named == byName_.end()) return nullptr;
    for (GameObject* o : named->second) {
        if (o->destroyed_ || o->building_ || o->transform().parent()) continue;
        if (slash == std::string::npos) return o;
        if (Transform* t = o->transform().find(p.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::findWithTag(const std::string& tag) const {
    return firstIndexed(byTag_, tag);
}

std::vector<GameObject*> World::findObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (GameObject* o : it->second)
        if (!o->destroyed_ && o->activeInHierarchy_) out.push_back(o);
    return out;
}

GameObject* World::firstIndexed(const ObjectIndex& index, const std::string& key) const {
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    for (GameObject* o : it->second)
        if (!o->destroyed_ && o->activeInHierarchy_) return o;
    return nullptr;
}

// Places the object by age, not at the end, so the first match stays the oldest after a rename:
// order 9 goes between 7 and 12.
void World::indexInsert(ObjectIndex& index, const std::string& key, GameObject* o) {
    auto& list = index[key];
    auto at = std::upper_bound(list.begin(), list.end(), o, [](GameObject* a, GameObject* b) {
        return a->creationOrder_ < b->creationOrder_;
    });
    list.insert(at, o);
}

void World::indexErase(ObjectIndex& index, const std::string& key, GameObject* o) {
    auto it = index.find(key);
    if (it == index.end()) return;
    auto& list = it->second;
    // The list is in creation order: a scene's objects leave the long "Untagged" list as
    // their tags are read, and a search keeps building a big scene from going quadratic.
    auto at = std::lower_bound(list.begin(), list.end(), o, [](GameObject* a, GameObject* b) {
        return a->creationOrder_ < b->creationOrder_;
    });
    if (at != list.end() && *at == o)
        list.erase(at);
    else
        list.erase(std::remove(list.begin(), list.end(), o), list.end());
    if (list.empty()) index.erase(it);
}

// Expects the object to hold its new name or tag already: oldValue finds the old entry, the
// current field gives the new one.
void World::onRenamed(GameObject& object, const std::string& oldValue, bool isTag) {
    if (object.destroyed_) return; // already out of the index
    ObjectIndex& index = isTag ? byTag_ : byName_;
    indexErase(index, oldValue, &object);
    indexInsert(index, isTag ? object.tag_ : object.name_, &object);
}

Component* World::findComponentOfType(const TypeInfo* type, bool includeInactive) const {
    return firstOfType(type, includeInactive);
}

// Hands out the live list rather than a copy, so it changes as components come and go; null means
// no component of the type was ever registered.
const std::vector<Component*>* World::listOfType(const TypeInfo* type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : &it->second;
}

Component* World::firstOfType(const TypeInfo* type, bool includeInactive) const {
    if (const std::vector<Component*>* list = listOfType(type))
        for (Component* c : *list)
            if (findable(*c, includeInactive)) return c;
    return nullptr;
}

} // namespace engine
