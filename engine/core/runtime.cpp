/*
 * Drives a game frame by frame and runs component hooks in a fixed order: pending starts, physics
 * steps, updates, due delayed calls, routines, late updates, rendering, then destroys and scene
 * requests. Activation feeds this: a component gets OnCreate and OnEnable at once, waits in a
 * queue for OnStart, and then enters the per-hook lists. Hooks can change those structures while
 * they are being walked, so the lists blank entries and compact later, loops go by index, and
 * destroys and scene changes are queued. Stored targets carry a weak life token that tells whether
 * the target still exists.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/guides.h"
#include "engine/core/log.h"
#include "engine/core/runtime_module.h"
#include "engine/core/scene_loader.h"
#include "engine/core/type_registry.h"

namespace cr {
namespace {
// Set by the constructor and put back by the destructor, so runtimes can nest as long as they are
// destroyed in reverse order of creation.
Runtime* current = nullptr;
// Sums of 1/60 drift below exact multiples; deadlines this close count as reached.
constexpr double kStepTolerance = 1e-9;
}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), loader_(std::make_unique<SceneLoader>(options_.assetsDir)) {
  clock_.fixedDeltaTime = options_.fixedDeltaTime;
  surviving_ = std::make_unique<Scene>("DontDestroyOnLoad");
  previous_ = current;
  current = this;
}

// Objects go first, while the runtime is still current and its modules attached, because their
// OnDisable and OnDestroy hooks may use both. Routine frames still left are then destroyed by
// hand, since a coroutine handle does not free its frame.
Runtime::~Runtime() {
  for (auto& scene : scenes_) UnloadScene(*scene);
  UnloadScene(*surviving_);
  for (RunningRoutine& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  scenes_.clear();
  // Modules are not owned and may outlive the runtime. Clearing the back pointer keeps their
  // destructor from calling into a runtime that is gone.
  for (RuntimeModule* m : modules_) m->runtime_ = nullptr;
  current = previous_;
}

Runtime& Runtime::Current() {
  if (!current) throw std::logic_error("no runtime");
  return *current;
}

bool Runtime::HasCurrent() { return current != nullptr; }

RuntimeModule::~RuntimeModule() {
  if (runtime_) runtime_->RemoveModule(*this);
}

// A module belongs to one runtime at a time: it is taken off its former one first. Adding it again
// to the same runtime moves it to the end of the call order.
void Runtime::AddModule(RuntimeModule& module) {
  if (module.runtime_) module.runtime_->RemoveModule(module);
  module.runtime_ = this;
  modules_.push_back(&module);
}

void Runtime::RemoveModule(RuntimeModule& module) {
  std::erase(modules_, &module);
  if (module.runtime_ == this) module.runtime_ = nullptr;
}

// --- the frame -----------------------------------------------------------------------------------

void Runtime::Frame(double deltaTime, bool draw) {
  // While this is set, Destroy, LoadScene and UnloadSceneAsync only queue, and closing a
  // DeferScope flushes nothing. Pointers held by the loops below therefore stay valid until
  // FlushDestroys.
  inFrame_ = true;
  // A frame of 0.5 s with the default maximum counts as 1/3 s, and a negative delta counts as 0.
  const double dt = std::clamp(deltaTime, 0.0, options_.maximumDeltaTime);
  clock_.frameCount++;
  clock_.unscaledDeltaTime = dt;
  clock_.deltaTime = dt * clock_.timeScale;
  clock_.time += clock_.deltaTime;

  AssetCache::Shared().Sweep();
  for (RuntimeModule* m : modules_) m->BeginFrame();
  // Starts run before physics and updates, so a component is never scheduled for those hooks
  // without having had its OnStart.
  RunPendingStarts();

  physicsAccumulator_ += clock_.deltaTime;
  // The step shrinks with the time scale just as deltaTime does, so slow motion keeps the same
  // number of steps per frame, each covering less game time.
  const double step = clock_.fixedDeltaTime * clock_.timeScale;
  clock_.fixedStepsThisFrame = 0;
  // Whole steps are taken and the rest is carried over: at scale 1, a first frame of 0.04 s with a
  // 1/60 s step runs two steps and leaves about 0.0067 s. At time scale 0 the step is 0, and
  // without the first test this loop would not end.
  while (step > 0 && physicsAccumulator_ + kStepTolerance >= step) {
    physicsAccumulator_ -= step;
    clock_.fixedStepsThisFrame++;
    clock_.inPhysicsStep = true;
    RunList(ScheduledHook::PhysicsStep, &Component::OnPhysicsStep, "OnPhysicsStep");
    for (RuntimeModule* m : modules_) m->PhysicsStep(static_cast<float>(step));
    clock_.inPhysicsStep = false;
  }

  RunList(ScheduledHook::Update, &Component::OnUpdate, "OnUpdate");
  RunDueCalls();
  ResumeRoutines();
  RunList(ScheduledHook::LateUpdate, &Component::OnLateUpdate, "OnLateUpdate");
  if (draw)
    for (RuntimeModule* m : modules_) m->Render();
  // Destroys come before scene requests, so objects already marked are gone when a scene is loaded
  // or unloaded. What the hooks called from here on ask for stays queued for a later flush.
  FlushDestroys();
  ProcessSceneRequests();
  for (RuntimeModule* m : modules_) m->EndFrame();
  inFrame_ = false;
}

// Each frame lasts exactly one fixed step, so at a constant time scale above zero it runs one
// physics step. A quit request is noticed between frames; the frame that made it is completed.
void Runtime::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame(clock_.fixedDeltaTime);
}

// --- lifecycle -----------------------------------------------------------------------------------

Runtime::DeferScope::~DeferScope() {
  // Only the outermost scope outside a frame does the flushing; inside a frame the end of Frame
  // does it.
  if (--runtime_.deferDepth_ > 0 || runtime_.inFrame_) return;
  ++runtime_.deferDepth_;  // what the flushes ask for joins this loop
  while (!runtime_.destroyQueue_.empty() || !runtime_.sceneRequests_.empty()) {
    runtime_.FlushDestroys();
    runtime_.ProcessSceneRequests();
  }
  --runtime_.deferDepth_;
}

// Takes ownership: the raw pointer is wrapped by the scene's list, so callers must have released
// it from any other owner.
void Runtime::Register(GameObject& object, Scene& scene) {
  object.scene_ = &scene;
  scene.objects_.emplace_back(&object);
}

// Works in two passes so that the activity of the whole batch is settled before the first hook
// runs. A parent in the batch must come before its children, because a child reads its parent's
// activeInHierarchy_: under an inactive parent, a child with activeSelf_ true ends up inactive.
void Runtime::GoLive(const std::vector<GameObject*>& objects) {
  DeferScope defer(*this);
  for (GameObject* o : objects) {
    o->live_ = true;
    const Transform* parent = o->transform_.parent();
    o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  }
  for (GameObject* o : objects) {
    if (!o->activeInHierarchy_) continue;
    // The index and the size test on each turn allow for hooks that add components to the object.
    for (std::size_t i = 0; i < o->components_.size(); ++i) ComponentActivation(*o->components_[i]);
  }
}

void Runtime::CollectActivation(GameObject& object, bool parentActive) {
  const bool now = object.activeSelf_ && parentActive;
  if (now != object.activeInHierarchy_) {
    object.activeInHierarchy_ = now;
    activationChanges_.push_back(&object);
  }
  // The walk goes on below an unchanged object too. Parents are listed before their children.
  for (Transform* child : object.transform_.children_) CollectActivation(child->gameObject(), now);
}

// Updates the flags of the whole subtree first and calls hooks second, so a hook sees the final
// state of the hierarchy. The scope holds back destroys, which keeps the listed pointers valid.
void Runtime::ActivationChanged(GameObject& root) {
  DeferScope defer(*this);
  // One list for all, nested calls (an OnEnable switching another object) working past its end.
  const std::size_t first = activationChanges_.size();
  const Transform* parent = root.transform_.parent();
  CollectActivation(root, !parent || parent->gameObject().activeInHierarchy_);
  const std::size_t end = activationChanges_.size();
  for (std::size_t k = first; k < end; ++k) {
    // Read by index because a nested call may make the vector reallocate. If this call lists
    // entries 0 to 2, a nested one uses 3 onwards and cuts the list back to 3 when it returns.
    GameObject* o = activationChanges_[k];
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      // The flag is read now, not as it was when listed, so an object that an earlier hook
      // switched back on keeps its routines.
      if (!o->activeInHierarchy_) StopRoutines(c, 0);
      ComponentActivation(c);
    }
  }
  activationChanges_.resize(first);
}

// Brings the hooks a component has received into line with its present state; a repeated call with
// nothing changed does nothing. Components being destroyed are left out because DestroyNow sends
// their last hooks.
void Runtime::ComponentActivation(Component& c) {
  DeferScope defer(*this);
  GameObject& o = *c.gameObject_;
  if (!o.live_ || o.destroying_ || c.destroying_) return;
  // OnCreate runs once, when the object is first active, even if the component itself is disabled.
  if (o.activeInHierarchy_ && !c.created_) {
    c.created_ = true;
    GuardedCall(c, "OnCreate", [&] { c.OnCreate(); });
  }
  // Worked out after OnCreate, which may have disabled or destroyed the component or deactivated
  // its object.
  const bool on = o.activeInHierarchy_ && c.enabled_ && c.created_ && !c.destroying_;
  if (on && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    GuardedCall(c, "OnEnable", [&] { c.OnEnable(); });
    if (!c.enabledCalled_) return;  // OnEnable switched it off again
    // A component that has started goes straight back into the hook lists. A new one waits for
    // RunPendingStarts, so that no update precedes its OnStart.
    if (c.started_) {
      Schedule(c);
    } else {
      QueueStart(c);
    }
  } else if (!on && c.enabledCalled_) {
    // Cleared before the call, so that a nested activation change from OnDisable does not send the
    // hook twice.
    c.enabledCalled_ = false;
    Unschedule(c);
    GuardedCall(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void Runtime::QueueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.push_back(&c);
}

void Runtime::RunPendingStarts() {
  // Objects spawned by a start are started in the same pass, before anything updates.
  while (!pendingStarts_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStarts_);
    for (Component* c : batch) {
      c->startQueued_ = false;
      // A component disabled earlier in this batch is still in the batch, since Unschedule can
      // only take it out of pendingStarts_. One that was disabled and enabled again may come up
      // twice; started_ stops the second OnStart.
      if (c->started_ || !c->enabledCalled_) continue;
      c->started_ = true;
      GuardedCall(*c, "OnStart", [&] { c->OnStart(); });
      // OnStart may have disabled the component, in which case it must stay out of the lists.
      if (c->enabledCalled_) Schedule(*c);
    }
  }
}

// Adds the component at the end of the list of each hook in its hooks_ mask. listSlot_ holds its
// index there, negative when absent, which rules out duplicates and lets Unschedule work without a
// search.
void Runtime::Schedule(Component& c) {
  for (int hook = 0; hook < kScheduledHookCount; ++hook) {
    if (!(c.hooks_ & HookBit(static_cast<ScheduledHook>(hook))) || c.listSlot_[hook] >= 0) continue;
    HookList& list = lists_[hook];
    c.listSlot_[hook] = static_cast<int>(list.items.size());
    list.items.push_back(&c);
  }
}

void Runtime::Unschedule(Component& c) {
  for (int hook = 0; hook < kScheduledHookCount; ++hook) {
    int& slot = c.listSlot_[hook];
    if (slot < 0) continue;
    // The entry is blanked, not erased, because erasing would shift the others under a running
    // RunList and make their slots wrong. With A, B, C in slots 0, 1, 2, removing B leaves a null
    // in slot 1 until Compact moves C there.
    lists_[hook].items[static_cast<std::size_t>(slot)] = nullptr;
    lists_[hook].dirty = true;
    slot = -1;
  }
  std::erase(pendingStarts_, &c);
  c.startQueued_ = false;
}

void Runtime::RunList(ScheduledHook hook, void (Component::*call)(), const char* name) {
  HookList& list = lists_[static_cast<int>(hook)];
  list.running++;
  // The count is fixed up front, so components scheduled during the pass first run in the next
  // one. A component disabled and enabled again before its turn also moves past this count and
  // misses the pass.
  const std::size_t count = list.items.size();
  const std::string_view hookName = name;  // measured once, not once a component
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list.items[i];
    if (c) GuardedCall(*c, hookName, [&] { (c->*call)(); });
  }
  list.running--;
  Compact(list, hook);
}

void Runtime::Compact(HookList& list, ScheduledHook hook) {
  // Waits until no pass is walking the list, as erasing moves the entries.
  if (list.running || !list.dirty) return;
  std::erase(list.items, nullptr);
  const int slot = static_cast<int>(hook);
  for (std::size_t i = 0; i < list.items.size(); ++i) list.items[i]->listSlot_[slot] = static_cast<int>(i);
  list.dirty = false;
}

// --- delayed calls -------------------------------------------------------------------------------

void Runtime::AddDelayedCall(Component& target, std::string method, float delay, float repeat) {
  // A negative delay counts as 0. The order number settles ties between calls due at the same
  // time, in the order they were added.
  delayedCalls_.push_back({target.Life(), &target, std::move(method), clock_.time + std::max(0.0f, delay),
                           static_cast<double>(repeat), delayedOrder_++});
}

void Runtime::CancelDelayedCalls(const Component& target, std::string_view method) {
  // An empty method name matches all the target's calls; DestroyNow relies on this.
  std::erase_if(delayedCalls_, [&](const DelayedCall& call) {
    return call.target == &target && (method.empty() || call.method == method);
  });
}

bool Runtime::HasDelayedCall(const Component& target, std::string_view method) const {
  return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& call) {
    return call.target == &target && !call.life.expired() && (method.empty() || call.method == method);
  });
}

// Moves the due calls out of the list before running them, so methods can add calls freely. A call
// added meanwhile waits for the next frame, even with a delay of 0, so a method that invokes
// itself cannot hold up the frame.
void Runtime::RunDueCalls() {
  const auto isDue = [&](const DelayedCall& call) { return !(call.due > clock_.time + kStepTolerance); };
  if (std::none_of(delayedCalls_.begin(), delayedCalls_.end(), isDue)) return;
  // Kept between frames, like the list itself, so that a frame with calls due allocates nothing.
  std::vector<DelayedCall>& due = dueCalls_;
  due.clear();
  std::size_t kept = 0;
  for (DelayedCall& call : delayedCalls_) {
    if (isDue(call)) {
      due.push_back(std::move(call));
    } else {
      // Closes the gaps in place while keeping the order. The address test avoids moving an entry
      // onto itself when nothing before it was taken out.
      if (&delayedCalls_[kept] != &call) delayedCalls_[kept] = std::move(call);
      ++kept;
    }
  }
  delayedCalls_.erase(delayedCalls_.begin() + static_cast<std::ptrdiff_t>(kept), delayedCalls_.end());
  // Orders are unique, so this order is total.
  std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (DelayedCall& call : due) {
    if (call.life.expired()) continue;
    Component& target = *call.target;
    const MethodInfo* info = target.type_ ? target.type_->FindMethod(call.method) : nullptr;
    if (!info) {
      ReportHookError(target, "Invoke", "no method named " + call.method);
      continue;
    }
    GuardedCall(target, call.method, [&] { info->call(target, std::any{}); });
    if (call.repeat > 0 && !call.life.expired() && !target.destroying_) {
      // Counts on from the planned time, not the current one, so the rhythm does not drift: a call
      // due at 1.0 with repeat 0.5 that runs at 1.02 is next due at 1.5. It runs at most once a
      // frame.
      call.due += call.repeat;
      call.order = delayedOrder_++;
      delayedCalls_.push_back(std::move(call));
    }
  }
}

// --- routines ------------------------------------------------------------------------------------

RoutineId Runtime::StartRoutine(Component& owner, Routine routine) {
  // From here the frame must be destroyed by the runtime on every path. Id 0 means that nothing
  // was started; real ids begin at 1, which leaves 0 free to mean "all" in StopRoutines.
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  if (!owner.gameObject_->activeInHierarchy_ || owner.destroying_) {
    handle.destroy();
    ReportHookError(owner, "StartRoutine", "the object is inactive");
    return 0;
  }
  const RoutineId id = nextRoutineId_++;
  routines_.push_back({id, &owner, owner.Life(), handle});
  // The first step runs here, inside the call. If the routine ends in it, the entry is looked up
  // again by id because the vector may have grown, and it is only emptied: ResumeRoutines may be
  // walking the list and removes empty entries itself.
  if (!StepRoutine(routines_.back())) {
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](const RunningRoutine& r) { return r.id == id; });
    if (it->handle) it->handle.destroy();
    it->handle = {};
  }
  return id;
}

bool Runtime::StepRoutine(RunningRoutine& routine) {
  // The list may grow while the routine runs (it may start others): copy what is needed first.
  Routine::Handle handle = routine.handle;
  Component* owner = routine.owner;
  const RoutineId id = routine.id;
  // A routine may start another, whose first step runs inside this one, so the outer id is kept
  // and restored.
  const RoutineId outer = runningRoutine_;
  runningRoutine_ = id;
  handle.resume();
  runningRoutine_ = outer;
  // An exception that escapes the coroutine was stored in its promise. It is reported here against
  // the owner and does not reach the frame loop; the routine is then done, so the result is false.
  if (auto error = std::exchange(handle.promise().error, nullptr)) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      ReportHookError(*owner, "routine", e.what());
    } catch (...) {
      ReportHookError(*owner, "routine", "unknown error");
    }
  }
  const bool stopped = stoppedRoutine_ == id;
  if (stopped) stoppedRoutine_ = 0;
  // False tells the caller to destroy the frame; this method does not do it.
  return !handle.done() && !stopped;
}

// An id of 0 stops all the owner's routines. Entries are emptied but stay in the list, so the
// indices used by ResumeRoutines remain valid.
void Runtime::StopRoutines(const Component& owner, RoutineId id) {
  for (RunningRoutine& r : routines_) {
    if (r.owner != &owner || !r.handle || (id != 0 && r.id != id)) continue;
    if (r.id == runningRoutine_) {
      stoppedRoutine_ = r.id;  // it is executing: freed by StepRoutine once it suspends
      continue;
    }
    r.handle.destroy();
    r.handle = {};
  }
}

void Runtime::ResumeRoutines() {
  // Routines started during the pass have already run their first step and lie beyond this count,
  // so they are not stepped twice in one frame. Entries are reached by index because the vector
  // may reallocate.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!routines_[i].handle) continue;
    if (routines_[i].life.expired()) {
      routines_[i].handle.destroy();
      routines_[i].handle = {};
      continue;
    }
    if (!Routine::IsReady(routines_[i].handle.promise(), clock_.frameCount, clock_.time)) continue;
    const bool alive = StepRoutine(routines_[i]);
    if (!alive && routines_[i].handle) {
      routines_[i].handle.destroy();
      routines_[i].handle = {};
    }
  }
  std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

// --- destroying ----------------------------------------------------------------------------------

void Runtime::Destroy(GameObject& object, float delay) {
  // A timed destroy does not mark the object, so it goes on working normally, and can still be
  // destroyed sooner, until the delay has passed.
  if (delay > 0) {
    timedDestroys_.push_back({object.Life(), &object, true, clock_.time + delay});
    return;
  }
  if (object.destroying_) return;
  object.destroying_ = true;
  if (!Deferring()) {
    DestroyNow(object);
    return;
  }
  // The two vectors run in parallel: entry i of destroyLives_ tells whether entry i of
  // destroyQueue_ still exists.
  destroyQueue_.push_back(&object);
  destroyLives_.push_back(object.Life());
}

void Runtime::Destroy(Component& component, float delay) {
  if (delay > 0) {
    timedDestroys_.push_back({component.Life(), &component, false, clock_.time + delay});
    return;
  }
  if (component.destroying_) return;
  component.destroying_ = true;
  if (!Deferring()) {
    DestroyNow(component);
    return;
  }
  destroyQueue_.push_back(&component);
  destroyLives_.push_back(component.Life());
}

void Runtime::FlushDestroys() {
  // Called with deferral on, so the Destroy calls in this loop just add to the queue, and targets
  // that come due are freed in this same flush. Entries whose target is already gone are dropped.
  for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
    if (it->life.expired()) {
      it = timedDestroys_.erase(it);
    } else if (it->due <= clock_.time + kStepTolerance) {
      Object* target = it->target;
      const bool isObject = it->isObject;
      it = timedDestroys_.erase(it);
      if (isObject) {
        Destroy(*static_cast<GameObject*>(target));
      } else {
        Destroy(*static_cast<Component*>(target));
      }
    } else {
      ++it;
    }
  }
  std::vector<Object*> queue;
  std::vector<std::weak_ptr<const void>> lives;
  // Swapped out because OnDisable and OnDestroy may destroy more objects; those land in the
  // emptied queue and wait for the next flush.
  queue.swap(destroyQueue_);
  lives.swap(destroyLives_);
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (lives[i].expired()) continue;  // freed with a parent earlier in this flush
    if (auto* object = dynamic_cast<GameObject*>(queue[i])) {
      DestroyNow(*object);
    } else {
      DestroyNow(*static_cast<Component*>(queue[i]));
    }
  }
}

// OnDisable is sent only if OnEnable was, and OnDestroy only if OnCreate was. Erasing the owning
// pointer at the end frees the component, so callers must not touch it afterwards.
void Runtime::DestroyNow(Component& c) {
  c.destroying_ = true;
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    GuardedCall(c, "OnDisable", [&] { c.OnDisable(); });
  }
  Unschedule(c);
  StopRoutines(c, 0);
  CancelDelayedCalls(c, {});
  if (c.created_) GuardedCall(c, "OnDestroy", [&] { c.OnDestroy(); });
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Runtime::DestroyNow(GameObject& object) {
  object.destroying_ = true;
  // A copy, so that the loop does not depend on the parent's child list while children are being
  // freed. Children are destroyed completely before the parent's own hooks run.
  std::vector<Transform*> children = object.transform_.children_;
  for (Transform* child : children) DestroyNow(child->gameObject());
  // Two passes: the object's components have all been disabled before the first OnDestroy, and
  // none is freed until FreeObject, so hooks can still reach their siblings.
  for (auto& c : object.components_) {
    c->destroying_ = true;
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      GuardedCall(*c, "OnDisable", [&] { c->OnDisable(); });
    }
  }
  for (auto& c : object.components_) {
    Unschedule(*c);
    StopRoutines(*c, 0);
    CancelDelayedCalls(*c, {});
    if (c->created_) GuardedCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
  }
  FreeObject(object);
}

void Runtime::FreeObject(GameObject& object) {
  Scene* scene = object.scene_;
  auto& list = scene->objects_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
  if (it != list.end()) list.erase(it);
}

// --- scenes --------------------------------------------------------------------------------------

Scene& Runtime::DefaultScene() {
  // Gives objects spawned before any scene load a place to live.
  if (!active_) {
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    active_ = scenes_.back().get();
  }
  return *active_;
}

const std::string& Runtime::ActiveSceneName() const {
  // Static, so the returned reference stays valid when there is no active scene.
  static const std::string none;
  return active_ ? active_->name() : none;
}

Scene* Runtime::FindScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void Runtime::LoadScene(std::string name, LoadSceneMode mode) {
  sceneRequests_.push_back({std::move(name), false, mode, nullptr});
  if (!Deferring()) ProcessSceneRequests();
}

AsyncSignalPtr Runtime::UnloadSceneAsync(std::string name) {
  auto done = std::make_shared<AsyncSignal>();
  sceneRequests_.push_back({std::move(name), true, LoadSceneMode::Additive, done});
  // Outside a frame the unload happens at once, so the returned signal may already be complete.
  if (!Deferring()) ProcessSceneRequests();
  return done;
}

void Runtime::AddSceneLoadedListener(std::function<void(const std::string&, LoadSceneMode)> listener) {
  sceneListeners_.push_back(std::move(listener));
}

void Runtime::ProcessSceneRequests() {
  DeferScope defer(*this);
  std::vector<SceneRequest> requests;
  // Requests made by hooks or listeners during processing go into the emptied queue and do not
  // disturb this loop.
  requests.swap(sceneRequests_);
  for (SceneRequest& request : requests) ApplySceneRequest(request);
}

void Runtime::ApplySceneRequest(SceneRequest& request) {
  if (request.unload) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s->name() == request.name; });
    if (it == scenes_.end()) {
      Log::Warning("unload: scene '" + request.name + "' is not loaded");
    } else {
      // Taken out of scenes_ before its objects are destroyed, so their hooks no longer find the
      // scene by name. The local pointer keeps it alive for the active_ comparison below.
      std::unique_ptr<Scene> scene = std::move(*it);
      scenes_.erase(it);
      UnloadScene(*scene);
      if (active_ == scene.get()) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    }
    // Completed for an unknown scene name too, so a routine waiting on the signal does not hang.
    request.done->Complete();
    return;
  }
  std::vector<std::unique_ptr<GameObject>> built;
  try {
    // Built before anything is unloaded, so that a failed load leaves the present scenes as they
    // were.
    built = loader_->BuildScene(request.name);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return;
  }
  // Surviving objects are untouched, as their scene is not part of scenes_.
  if (request.mode == LoadSceneMode::Single) {
    std::vector<std::unique_ptr<Scene>> old;
    old.swap(scenes_);
    active_ = nullptr;
    for (auto& scene : old) UnloadScene(*scene);
    clock_.levelLoadTime = clock_.time;
  }
  scenes_.push_back(std::make_unique<Scene>(request.name));
  Scene& scene = *scenes_.back();
  if (request.mode == LoadSceneMode::Single || !active_) active_ = &scene;
  std::vector<GameObject*> objects;
  for (auto& o : built) {
    objects.push_back(o.get());
    Register(*o.release(), scene);
  }
  // Called once the whole scene is registered, so OnCreate and OnEnable can find objects that come
  // later in the file. OnStart is still to come when modules and listeners are told.
  GoLive(objects);
  for (RuntimeModule* m : modules_) m->SceneLoaded(scene, request.mode == LoadSceneMode::Single);
  for (auto& listener : sceneListeners_) listener(request.name, request.mode);
}

void Runtime::UnloadScene(Scene& scene) {
  // Modules hear of it first, while the scene's objects still exist.
  for (RuntimeModule* m : modules_) m->SceneUnloading(scene);
  for (GameObject* root : scene.GetRootGameObjects()) {
    // Leaves alone a root that a hook has meanwhile moved to another scene.
    if (root->scene_ == &scene) DestroyNow(*root);
  }
}

void Runtime::MoveToScene(GameObject& object, Scene& scene) {
  if (object.scene_ == &scene) return;
  // Each scene owns its objects in a flat list, so the hierarchy is moved one object at a time.
  // Only the owning pointers change hands; the objects keep their addresses and pointers to them
  // stay valid.
  std::function<void(GameObject&)> move = [&](GameObject& o) {
    auto& from = o.scene_->objects_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &o; });
    if (it != from.end()) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      from.erase(it);
      scene.objects_.push_back(std::move(owned));
    }
    o.scene_ = &scene;
    for (Transform* child : o.transform_.children_) move(child->gameObject());
  };
  move(object);
}

void Runtime::DontDestroyOnLoad(GameObject& object) { MoveToScene(object.transform_.root().gameObject(), *surviving_); }

void Runtime::VisitObjects(const std::function<bool(GameObject&)>& visit) const {
  auto visitScene = [&](const Scene& scene) {
    // The size is read again on each turn, so objects that a visitor adds to this scene are
    // visited too.
    for (std::size_t i = 0; i < scene.objects_.size(); ++i)
      if (visit(*scene.objects_[i])) return true;
    return false;
  };
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (visitScene(*scenes_[i])) return;
  visitScene(*surviving_);
}

GameObject* Runtime::Spawn(std::string_view templateName, Vec3 position, Quat rotation) {
  std::vector<std::unique_ptr<GameObject>> built;
  try {
    built = loader_->BuildTemplate(templateName);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return nullptr;
  }
  // The loader's first object is taken as the root. It is placed before GoLive, so OnCreate and
  // OnEnable already see the final position.
  GameObject* root = built.front().get();
  root->transform_.SetLocalPosition(position);
  root->transform_.SetLocalRotation(rotation);
  Scene& scene = DefaultScene();
  std::vector<GameObject*> objects;
  for (auto& o : built) {
    objects.push_back(o.get());
    Register(*o.release(), scene);
  }
  GoLive(objects);
  return root;
}

// --- application ---------------------------------------------------------------------------------

void Runtime::NotifyFocusChanged(bool hasFocus) {
  // Collected before any handler runs, so objects spawned by a handler are not notified of this
  // change.
  std::vector<GameObject*> objects;
  VisitObjects([&](GameObject& o) {
    objects.push_back(&o);
    return false;
  });
  for (GameObject* o : objects)
    o->ForEachActiveComponent("OnFocusChanged", [&](Component& c) { c.OnFocusChanged(hasFocus); });
}

void Runtime::CollectGuides(Guides& guides) {
  VisitObjects([&](GameObject& o) {
    o.ForEachActiveComponent("OnDrawGuides", [&](Component& c) { c.OnDrawGuides(guides); });
    return false;
  });
}

}  // namespace cr
