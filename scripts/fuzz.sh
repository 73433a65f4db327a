#!/usr/bin/env bash
# Builds every libFuzzer target with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each for SECONDS (default 60), GOO_FUZZ_JOBS at a time (default 4), niced. The
# targets that read XML take inputs of up to a megabyte, the picture decoders two.
# Each target starts from its small seeds: tests/fuzz/seeds/<target> (with
# tests/fuzz/<target>.dict when there is one; tests/fuzz/makeseeds.py writes the binary ones),
# a few small demo files, the seeds that self-seeding targets write (GOO_FUZZ_WRITE_SEEDS) and
# what the earlier runs found (kept in <build dir>/corpus). Exits non-zero when any target
# reports a finding; the input is left in <build dir>/findings. Scratch files stay in
# <build dir>/scratch.
#
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=${2:-build-fuzz}
jobs=${GOO_FUZZ_JOBS:-4}

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_FLAGS_DEBUG="-O1 -g" \
  -DGOO_FUZZERS=ON -DGOO_SANITIZE=ON -DGOO_TESTS=OFF >/dev/null
# GOO_FUZZ_TARGETS: a blank-separated choice of the targets, built alone.
chosen=()
if [ -n "${GOO_FUZZ_TARGETS:-}" ]; then
  read -r -a chosen <<<"$GOO_FUZZ_TARGETS"
  nice cmake --build "$build_dir" -j "$jobs" --target "${chosen[@]}"
else
  nice cmake --build "$build_dir" -j "$jobs"
fi

bin="$build_dir/bin"
assets="$bin/assets"
corpus="$build_dir/corpus"
findings="$build_dir/findings"
logs="$build_dir/fuzz-logs"
scratch="$build_dir/scratch"
mkdir -p "$corpus" "$findings" "$logs" "$scratch"
# The fuzzers make their private folders in here.
GOO_FUZZ_SCRATCH=$(realpath "$scratch")
export GOO_FUZZ_SCRATCH

# Seeds from the demo data and from other targets' seeds, by target: small files only, so
# that every target runs hundreds of inputs a second.
seed_assets() {
  case "$1" in
    fuzz_image_png) find "$assets/graphics" -name '*.png' -size -12k ;;
    fuzz_image_jpeg) find "$assets" -name '*.jpg' -size -24k ;;
    fuzz_gui_strings) echo "$assets/strings.xml" ;;
    fuzz_settings_soundeffects) echo "$assets/sounds/soundeffects.xml" ;;
    fuzz_startup_scripts) echo "$assets"/scripts/*.lua ;;
    fuzz_picture) echo tests/fuzz/seeds/fuzz_image_bmp/picture.bmp tests/fuzz/seeds/fuzz_image_tga/picture.tga ;;
    fuzz_online_splashlist) echo "$assets/adserver/splash_release.xml" ;;
    fuzz_online_splashpicture) find "$assets/adserver/ads" -size -24k ;;
  esac
}

# Inputs of the shapes that break parsers, far past libFuzzer's default of 4096 bytes:
# XML nested or attributed some hundred thousand times, pictures of thousands of scans.
XML_TARGETS="fuzz_gui_xml fuzz_gui_strings fuzz_gui_imagemaps fuzz_gui_chunkedimage
  fuzz_gui_textoverlay fuzz_gui_animationdefs_xml fuzz_settings_options fuzz_settings_profiles
  fuzz_settings_levelprogress fuzz_settings_midlevelprogress fuzz_settings_soundeffects
  fuzz_world_multilevel fuzz_game_load fuzz_editor_leveleditingdata fuzz_entities_files
  fuzz_entities_intersections fuzz_online_levelscores fuzz_online_limits
  fuzz_online_profilescores fuzz_online_highscorelimits fuzz_online_splashlist
  fuzz_online_splashhistory"
max_len_of() {
  case "$1" in
    fuzz_image_*|fuzz_picture*|fuzz_stb_image*|fuzz_online_splashpicture) echo $((2 << 20)) ;;
    *) if [[ " $(echo $XML_TARGETS) " == *" $1 "* ]]; then echo $((1 << 20)); fi ;;
  esac
}

# Targets that write seeds in the current file format themselves.
SELF_SEEDING="fuzz_world_level_entities fuzz_picture fuzz_picture_mask"

prepare_corpus() {
  local target=$1
  mkdir -p "$corpus/$target"
  if [ -d "tests/fuzz/seeds/$target" ]; then
    cp -n tests/fuzz/seeds/"$target"/* "$corpus/$target/"
  fi
  if [[ " $SELF_SEEDING " == *" $target "* ]]; then
    local home
    home=$(mktemp -d -p "$scratch")
    HOME="$home" GOO_FUZZ_WRITE_SEEDS="$(realpath "$corpus/$target")" "$bin/$target" -runs=1 >/dev/null 2>&1
    rm -rf "$home"
  fi
  for seed in $(seed_assets "$target"); do
    [ -f "$seed" ] && cp -n "$seed" "$corpus/$target/"
  done
  return 0
}

# Prints the target's runs per second of CPU time (what one core would run, however busy
# the machine is) and libFuzzer's own inputs per second of wall time.
run_one() {
  local target=$1
  local dict=()
  if [ -f "tests/fuzz/$target.dict" ]; then
    dict=(-dict="tests/fuzz/$target.dict")
  elif [[ "$target" == fuzz_online_* && "$target" != fuzz_online_splash* ]]; then
    dict=(-dict="tests/fuzz/fuzz_online_replies.dict")
  fi
  # A private HOME: some readers reach the preferences folder.
  local max_len=() length
  length=$(max_len_of "$target")
  if [ -n "$length" ]; then
    max_len=(-max_len="$length")
  fi
  local home status=0
  home=$(mktemp -d -p "$scratch")
  { TIMEFORMAT="%U %S"; time HOME="$home" XDG_DATA_HOME="$home/.local/share" nice "$bin/$target" "${dict[@]}" "${max_len[@]}" \
      "$corpus/$target" -max_total_time="$seconds" -timeout=60 -close_fd_mask=2 \
      -artifact_prefix="$findings/$target-" >"$logs/$target.log" 2>&1; } 2>"$logs/$target.cpu" || status=$?
  rm -rf "$home"
  if [ "$status" -ne 0 ]; then
    echo "FINDING  $target: see $logs/$target.log and $findings/"
    return 1
  fi
  local runs
  runs=$(grep -o 'Done [0-9]*' "$logs/$target.log" | grep -o '[0-9]*$' || echo 0)
  echo "ok       $target ($(awk -v runs="$runs" '{ printf "%d", runs / ($1 + $2) }' "$logs/$target.cpu") per CPU second, $(grep -o 'exec/s: [0-9]*' "$logs/$target.log" | tail -1))"
}

targets=$(cd "$bin" && ls fuzz_* | sort)
if [ "${#chosen[@]}" -gt 0 ]; then
  targets=${chosen[*]}
fi
for target in $targets; do
  prepare_corpus "$target"
done

echo "Fuzzing $(echo "$targets" | wc -w) targets for ${seconds}s each, $jobs at a time"
failed=0
running=0
for target in $targets; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_one "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
