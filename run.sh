#!/usr/bin/env bash
# Sets up what is missing, builds and runs the app.
#   ./run.sh                  a window when there is a display (DISPLAY or WAYLAND_DISPLAY)
#   ./run.sh --exercise 6     extra arguments go to velkora (velkora --help)
# Without a display the demo session runs headless and hands-off three times,
# autoplay answering as a fairly good player would (--autoplay-skill 0.8), so
# scores and automatic levels move from session to session: screenshots go to
# build/run-screens/session-N/, results to build/run/velkora.db (made anew),
# and the stored reports, a progress page and a picture catalogue of the
# exercises (build/run/catalogue/index.html) are written at the end.
set -euo pipefail
cd "$(dirname "$0")"
jobs="${VELKORA_JOBS:-$(nproc)}"  # parallel build jobs
tools/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$jobs" --target velkora
velkora=build/dev/app/velkora

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$velkora" "$@"
fi

screens=build/run-screens
db=build/run/velkora.db
rm -rf "$screens"
mkdir -p "$(dirname "$db")"
rm -f "$db" "$db-wal" "$db-shm"
echo "No display: running headless; screenshots in $screens/"
status=0
for session in 1 2 3; do
  echo "Session $session of 3"
  "$velkora" run --headless --autoplay-skill 0.8 --seed "$session" --screenshots-every 5 "$screens/session-$session" \
    --max-seconds 1800 --db "$db" "$@" || status=$?
  [[ $status -eq 0 ]] || break
done
echo
echo "Stored reports ($db), newest first:"
"$velkora" results --db "$db"
"$velkora" progress --html build/run/progress.html --db "$db"
# A picture catalogue of every built exercise (velkora catalogue --help).
"$velkora" catalogue --html build/run/catalogue --lang en --jobs "$jobs" > build/run/catalogue.log || status=$?
echo "velkora: wrote build/run/catalogue/index.html"
exit "$status"
