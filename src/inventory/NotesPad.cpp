// The notes pad on the map's notes page. Its clip loops for as long as the
// page is open, and each pass either fills a newly built pad from the store
// or stores what the player has typed, so at most one pass of typing
// (two display frames) is lost when the page closes.
#include "inventory/Inventory.h"
#include "shell/GameRoot.h"

namespace inventory {

namespace {

constexpr const char* kNotesKey = "notes";
// A pad showing exactly one blank counts as not yet loaded.
constexpr const char* kUnloaded = " ";

class NotesPad : public clips::Behaviour {
 public:
  explicit NotesPad(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] { pass(); });
  }

 private:
  void pass() {
    auto& store = shell::gameRoot(*this).openStore();
    auto& field = clip.needText("notes");
    if (store.get(kNotesKey).undefined()) {
      store.set(kNotesKey, kUnloaded);
      field.setText(kUnloaded);
    }
    if (field.text() == kUnloaded) {
      field.setText(store.get(kNotesKey).display());
      // Typing goes on where the notes end, without a click first; a pad
      // still holding the first blank is selected, so typing replaces it.
      if (field.text() == kUnloaded)
        field.selectAll();
      else
        field.setCaret(field.text().size(), false);
      stage().setFocus(&field);
    } else {
      store.set(kNotesKey, field.text());
    }
  }
};

}  // namespace

void addNotesPad(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.minFrames = 2;  // a one-frame clip would not loop back to its pass
  needs.children = {{"1", "notes"}};
  b.add<NotesPad>("txtNotes", needs);
}

}  // namespace inventory
