/*
 * Builds a stage from a JSON library with recording services in place of real ones, so tests can
 * inspect what clips did. Behaviours are registered before the library is checked against their
 * needs, and the stage comes last because it uses both.
 */
#include "ClipWorld.h"

#include <stdexcept>

namespace {

class Hooked : public clips::Behaviour {
 public:
  Hooked(clips::Clip& c, ClipWorld& w) : Behaviour(c) {
    for (int f = 1; f <= c.totalFrames(); ++f) {
      frame(f, [this, &w, f] {
        std::string p = clip.path();
        w.log.push_back((p.empty() ? "root" : p) + ":" + std::to_string(f));
        // The log entry is already written when the hook runs. Hooks are keyed by the clip's
        // definition name, so all instances of one definition share a hook.
        auto it = w.hooks.find({clip.def().name, f});
        if (it != w.hooks.end()) it->second(clip);
      });
    }
  }
};

}  // namespace

ClipWorld::ClipWorld(const std::string& libraryJson, bool strict) {
  behaviours.add("Hooked", [this](clips::Clip& c, const nlohmann::json&) { return std::make_unique<Hooked>(c, *this); });
  lib.addFile("test.json", libraryJson, files, art);
  lib.check(behaviours.needs());
  clips::Services s;
  s.sound = &sound;
  s.links = &links;
  s.trace = &trace;
  s.clipboard = &clipboard;
  s.storeFile = &storeFile;
  s.shapes = &art;
  clips::StageOptions o;
  o.strict = strict;
  stage = std::make_unique<clips::Stage>(lib, behaviours, s, o);
}

clips::Clip& ClipWorld::clip(const std::string& path) {
  auto* o = stage->find(path);
  // The kind is tested first because the cast below is unchecked.
  if (!o || o->kind() != clips::DisplayObject::Kind::Clip) throw std::runtime_error("no clip at " + path);
  return static_cast<clips::Clip&>(*o);
}

std::string ClipWorld::logText() const {
  std::string out;
  for (auto& l : log) out += (out.empty() ? "" : " ") + l;
  return out;
}
