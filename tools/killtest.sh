#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it changes its save
# every frame or two, and checks after each kill that the next start loads
# the save, that it equals a state the game went through, and that no temp
# file stays behind.
#
#   tools/killtest.sh [KILLS] [BINARY]      (defaults: 300, build/veilcrest)
#
# A reference run of the same script prints the store after every frame;
# the game is deterministic headless, so those lines are every state a
# killed run can have saved. Exit status 1 on any broken or lost save, or a
# temp file still there after the next start.
set -euo pipefail
kills=${1:-300}
bin=${2:-build/veilcrest}
[[ -x $bin ]] || { echo "killtest: no game binary at $bin" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# From the splash to the notes pad (the map is picked up two rooms to the
# left), then a letter typed or erased every two frames, the pad growing to
# 40 letters and back; the store after each frame.
{
  for _ in $(seq 130); do printf 'tick 1\nstore\n'; done
  printf 'down buttons/playBtn1\ntick 1\nstore\ndown skipMc/playBtn1\ntick 1\nstore\n'
  printf 'click leftArrowBtncopy3/btn1\ntick 1\nstore\nclick leftArrowBtncopy3/btn1\ntick 1\nstore\n'
  printf 'click Item_10/itm\ntick 1\nstore\ndown backpack/slot1/itemBox\ntick 1\nstore\n'
  printf 'click mapMc/notesMc/NextFrameHit/btn1\ntick 1\nstore\n'
  for _ in $(seq 40); do
    for _ in $(seq 40); do printf 'type a\ntick 1\nstore\ntick 1\nstore\n'; done
    for _ in $(seq 40); do printf 'key backspace\ntick 1\nstore\ntick 1\nstore\n'; done
  done
} >"$work/play.txt"
printf 'store\n' >"$work/check.txt"

# Waits until DIR holds a save, or the process PID has ended.
first_save() {
  while [[ ! -e $1/saveData.json ]] && kill -0 "$2" 2>/dev/null; do sleep 0.002; done
}
now_us() { echo $(( $(date +%s%N) / 1000 )); }

mkdir "$work/ref"
t0=$(now_us)
"$bin" --headless --save-dir "$work/ref" --script "$work/play.txt" >"$work/ref.txt" &
first_save "$work/ref" $!
t1=$(now_us)
wait $!
span_us=$(( $(now_us) - t0 ))
play_us=$(( $(now_us) - t1 ))
frames=$(wc -l <"$work/ref.txt")
states=$(sort -u "$work/ref.txt" | wc -l)
echo "killtest: reference run $((span_us / 1000)) ms, saving for the last $((play_us / 1000)) ms;" \
     "$frames frames, $states states"

broken=0 lost=0 leftovers=0 stayed=0 empty=0 lagsum=0 lagmax=0
for ((i = 1; i <= kills; i++)); do
  dir="$work/run"
  rm -rf "$dir" && mkdir "$dir"
  "$bin" --headless --save-dir "$dir" --script "$work/play.txt" >"$work/out.txt" 2>/dev/null &
  pid=$!
  # A random moment once the game has begun to save, and one kill in eight
  # anywhere from the launch on.
  r=$((RANDOM * 32768 + RANDOM))
  saved_before=0
  if ((i % 8 == 0)); then
    delay_us=$((r % span_us))
  else
    first_save "$dir" "$pid"
    [[ -e $dir/saveData.json ]] && saved_before=1
    delay_us=$((r % play_us))
  fi
  sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  leftovers=$((leftovers + $(find "$dir" -name 'saveData.json.tmp*' | wc -l)))
  if [[ ! -e $dir/saveData.json ]]; then
    # No save: fine before the first one, a lost save after it.
    if ((saved_before)); then lost=$((lost + 1)); else empty=$((empty + 1)); fi
  fi
  # The next start: it must load the save without complaint.
  got=$("$bin" --headless --verbose --save-dir "$dir" --script "$work/check.txt" 2>"$work/trace.txt")
  printed=$(grep -c '^{' "$work/out.txt" || true)
  # The latest frame with that state no later than the last one printed.
  at=$(grep -Fxn -- "$got" "$work/ref.txt" | cut -d: -f1 |
       awk -v p="$printed" 'NR == 1 || $1 <= p { best = $1 } END { print best }' || true)
  if [[ -z $at ]] || grep -q "save file" "$work/trace.txt"; then
    broken=$((broken + 1))
    echo "killtest: kill $i: the save is broken or no state of the run: $(head -c 300 "$work/trace.txt")" >&2
  else
    # Frames the save trailed the last state the killed run printed (the
    # headless run does not wait between frames, so this is an upper bound).
    lag=$(( printed > at ? printed - at : 0 ))
    lagsum=$((lagsum + lag))
    ((lag > lagmax)) && lagmax=$lag
  fi
  stayed=$((stayed + $(find "$dir" -name 'saveData.json.tmp*' | wc -l)))
done

echo "killtest: $kills kills, $broken broken saves, $lost lost saves, $empty before the first save," \
     "$leftovers temp files left by a kill, $stayed still there after the next start;" \
     "the save trailed the last printed state by $((lagsum / kills)) frames on average, $lagmax at most" \
     "(about $((lagmax * play_us / frames / 1000)) ms of this run's frames)"
((broken == 0 && lost == 0 && stayed == 0))
