#!/usr/bin/env bash
# The widget set under real X input: build/widgetdemo (one of each widget
# on a full-screen root dialog) is driven with xdotool and its log checked:
# typing, End, Shift+Home and Backspace reach the edit box; Ctrl+letter
# shortcuts press their buttons even while the edit box holds the focus,
# and Alt+letter presses the check box's scancode shortcut; a held click
# activates a button once; moving a held grip across the slider's axis
# leaves its value, a drag along it reports rising positions, the wheel
# steps it and arrow keys typed ahead are dropped once one is taken; the
# check box and the toggle button keep their state; the Exit button, Esc
# and Ctrl+X each end the program with status 0 after the final state is
# written. A screenshot is left in $BUILD_DIR/widgetdemo.png.
#
# Every step waits for what the demo logs (tests/support/demo_x.sh).
. "$(dirname "$0")/../support/demo_x.sh"
shot=$BUILD_DIR/widgetdemo.png
# Key codes as the log shows them: Allegro's KEY_HOME, the characters "q"
# and "h".
SCANCODE_HOME=78
CHAR_Q=113
# The keys the demo's "h" holds its loop for (HOLD_KEYS in widgetdemo).
HOLD_KEYS=12

# start RUN: the demo in its own folder, until its first frame.
start() {
  demo_start widgetdemo "$1"
  wait_for '^ready$' || { bad "$1: no ready line; stderr: $(cat "$work/$1/stderr")"; return 1; }
}
scrolls() { grep -E '^scroll slider ' "$log" | cut -d' ' -f3; }
final() { grep -E "^final $1=" "$log" | cut -d= -f2-; }

# --- Run 1: every widget, ended with the Exit button ---
if start run1; then
  # The edit box: a held click gives it the focus, End goes past "Setup".
  click edit
  expect '^focus edit$' "click on the edit box gave it no focus"
  xdotool key End
  xdotool type --delay 40 ' one'
  expect '^text \[Setup one\]$' "typed text did not reach the edit box"

  # Ctrl+A reaches Apply's shortcut past the focused edit box, which must
  # neither take the control character nor change its text.
  xdotool key ctrl+a
  expect '^activate apply 1$' "Ctrl+A did not activate Apply"
  # The box is offered the key before the shortcut search and logs a change
  # at once; the activation comes ticks later.
  texts() { grep -E '^text ' "$log" | tail -n1; }
  check '[ "$(texts)" = "text [Setup one]" ]' "Ctrl+A changed the edit box: $(texts)"

  # Shift+Home selects back to the start with the shift state the key was
  # queued with; typing replaces the selection, Backspace takes one back.
  xdotool key shift+Home
  xdotool type --delay 40 'Car 12'
  xdotool key BackSpace
  # Typing "Car 12" shows "Car 1" on its way; Backspace's is the second.
  # A press sent before Backspace has been handled may be handled first (a
  # tick polls the mouse before the keys) and take the focus to the slider.
  expect '^text \[Car 1\]$' 2 "selecting, typing over it and Backspace did not give 'Car 1'"
  check '[ "$(count "^text \[Setup oneC\]$")" -eq 0 ]' "Shift+Home selected nothing: typing was appended"

  # Grip held and moved across the axis only, off the slider and back: the
  # value must not move.
  read -r gx gy <<<"$(grep -E '^grip ' "$log" | cut -d' ' -f2-)"
  down "$gx" "$gy"
  point "$gx" $((gy + 6))
  point "$gx" $((gy + 40))
  point "$gx" "$gy"
  up '^release slider$'
  expect '^release slider$' "slider saw no release after the sideways drag"
  check '[ "$(scrolls | wc -l)" -eq 0 ]' "moving the held grip across the axis changed the value: $(scrolls | tr '\n' ' ')"

  # A held click on Apply activates it exactly once: with the shortcut's
  # activation the count is 2, and it is read again at the end, after many
  # later lines.
  click apply
  expect '^activate apply 2$' "held click did not activate Apply"

  # A drag along the axis: press on the grip, six moves of 10 pixels to the
  # right. The track's travel is under 200 pixels for 40 steps, so each
  # move passes at least two whole positions and reports once before the
  # next move is made.
  down "$gx" "$gy"
  for step in 1 2 3 4 5 6; do
    point $((gx + 10 * step)) "$gy"
    expect '^scroll slider ' "$step" "drag move $step reported no position"
  done
  up
  expect '^release slider$' 2 "slider saw no release after the drag"
  values=$(scrolls | tr '\n' ' ')
  check '[ "$(scrolls | wc -l)" -eq 6 ]' "six drag moves did not report six positions: $values"
  check 'scrolls | sort -n -c 2>/dev/null && [ "$(scrolls | sort -u | wc -l)" -eq "$(scrolls | wc -l)" ]' \
    "positions of a drag to the right did not rise: $values"
  dragged=$(scrolls | tail -n1)
  check '[ "${dragged:-0}" -gt 10 ]' "the drag did not move the slider up from 10: $values"
  dragged=${dragged:-10}

  # One wheel turn up over the slider: one step up.
  read -r sx sy <<<"$(centre slider)"
  point "$sx" "$sy"
  xdotool click 4
  expect "^scroll slider $((dragged + 1))$" "a wheel turn up did not step the slider to $((dragged + 1))"

  # Left arrows typed ahead while the slider has the focus: the slider
  # drops what waits in the key queue once it has taken one. The demo's
  # "h" holds its loop until the whole burst is queued, so all of it waits
  # when the first is taken; a "q" (which nothing takes) sent afterwards
  # marks the end of whatever the burst did.
  before=$(scrolls | wc -l)
  xdotool key h
  expect '^holding$' "the demo did not hold its loop for the burst"
  xdotool key --delay 0 $(printf 'Left %.0s' $(seq "$HOLD_KEYS"))
  expect "^held $HOLD_KEYS\$" "the demo did not see the $HOLD_KEYS keys queued"
  expect "^scroll slider ${dragged}$" "a Left key did not step the slider down"
  xdotool key q
  expect "^key slider [0-9]+ $CHAR_Q\$" "the slider was not offered the marker key"
  steps=$(($(scrolls | wc -l) - before))
  check '[ "$steps" -eq 1 ]' "$HOLD_KEYS Left keys typed ahead made $steps steps: the keys typed ahead were not dropped"

  # The check box by Alt+C (scancode form) and by clicks, the toggle button
  # by Ctrl+T. A click waits until the one before it can no longer pair
  # with it, so no two clicks make a double click.
  click check
  expect '^activate check 1 selected=1$' "clicking the check box did not check it"
  xdotool key ctrl+t
  expect '^activate toggle 1 selected=1$' "Ctrl+T did not switch the toggle button on"
  xdotool key alt+c
  expect '^activate check 2 selected=0$' "Alt+C did not uncheck the check box"
  click check
  expect '^activate check 3 selected=1$' "a second click did not check the check box again"
  check '[ "$(count "^activate apply ")" -eq 2 ]' "Apply activated $(count '^activate apply ') times, not 2"

  # For the screenshot the edit box gets the focus again with its text
  # selected, so the caret and the selection show too.
  click edit
  expect '^focus edit$' 2 "a second click on the edit box gave it no focus"
  xdotool key shift+Home
  expect "^key edit $SCANCODE_HOME 0\$" 2 "Shift+Home did not reach the edit box"
  shot "$shot"

  slider_now=$(scrolls | tail -n1)
  click exit
  demo_end run1
  check '[ "$(final text)" = "[Car 1]" ]' "final text $(final text)"
  check '[ "$(final slider)" = "$slider_now" ]' "final slider $(final slider), not the last reported $slider_now"
  check '[ "$(final check)" = 1 ]' "final check $(final check)"
  check '[ "$(final toggle)" = 1 ]' "final toggle $(final toggle)"
fi

# --- Run 2: Esc ends at once, nothing changed ---
if start run2; then
  xdotool key Escape
  demo_end run2
  check '[ "$(final text)" = "[Setup]" ]' "run 2 final text $(final text)"
  check '[ "$(final slider)" = 10 ]' "run 2 final slider $(final slider)"
  check '[ "$(final check)" = 0 ]' "run 2 final check $(final check)"
  check '[ "$(count "^activate ")" -eq 0 ]' "run 2: Esc activated something"
fi

# --- Run 3: Ctrl+X, the Exit button's shortcut ---
if start run3; then
  xdotool key ctrl+x
  expect '^activate exit 1$' "Ctrl+X did not activate Exit"
  demo_end run3
fi

finish_checks
