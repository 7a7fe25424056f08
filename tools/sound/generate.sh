#!/usr/bin/env bash
# Make every sound of the game into assets/sounds/ (or $1 if given).
#
#   bash tools/sound/generate.sh            # write assets/sounds/
#   bash tools/sound/generate.sh /tmp/snd   # write somewhere else
#
# Voices come from espeak-ng with fixed voice, speed and pitch; effects, jingles
# and music are synthesised by sox.  sox runs in repeatable mode (-R) without
# dither (-D), so every run writes the same bytes.  All files are mono, 16-bit
# signed PCM WAV at 22050 Hz.
#
# Levels: voice lines are normalised to a -1 dBFS peak; effects and music are
# set to a loudness (RMS) near the voices' (`level`), never past a -1 dBFS
# peak.  A sox step that clips stops the script: clipped layers leave flat tops
# that no later level change takes away.
#
# Needs Debian's espeak-ng, sox and python3 (for the captions table).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
OUT=${1:-$ROOT/assets/sounds}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

for tool in espeak-ng sox; do
    command -v "$tool" >/dev/null || { echo "generate.sh: $tool is missing (apt-get install $tool)" >&2; exit 1; }
done

export LC_ALL=C
RATE=22050
FMT=(-r $RATE -b 16 -c 1 -e signed-integer)

# sx ARGS...: sox in repeatable mode, failing on any clipped sample
sx() {
    local log
    if ! log=$(sox -R -D -V2 "$@" 2>&1); then
        echo "$log" >&2
        exit 1
    fi
    if [[ $log == *clipped* ]]; then
        echo "generate.sh: sox clipped samples in: sox $*" >&2
        echo "$log" >&2
        exit 1
    fi
    [[ -z $log ]] || echo "$log" >&2
}
SOX=(sx)
NUL=(-r $RATE -c 1 -n) # the null input, at our rate so that sample counts mean the same
COUNT=0

mkdir -p "$OUT"/{teacher,principal,girl,bully,crafters,sweeper,world,finale,ui,music}

done_file() {
    COUNT=$((COUNT + 1))
    printf '%-40s %s s\n' "${1#"$OUT"/}" "$(soxi -D "$1")"
}

# ---------------------------------------------------------------------------
# voices

# voice_raw NAME OUT TEXT: the voice's espeak-ng rendering, before effects
voice_args() {
    case $1 in
        teacher)   echo "-v en-us+m3 -s 150 -p 78 -g 2" ;;
        principal) echo "-v en-us+m1 -s 135 -p 30 -g 3" ;;
        girl)      echo "-v en-us+f4 -s 160 -p 90 -g 2" ;;
        bully)     echo "-v en-us+m7 -s 128 -p 18 -g 3" ;;
        robot)     echo "-v en-us+m2 -s 140 -p 50 -g 2" ;;
    esac
}

# the sox effects that give each voice its character
voice_fx() {
    case $1 in
        # friendly and a little odd: raised pitch, a gentle wobble, a small room
        teacher)   echo "pitch 160 tremolo 5.5 14 bass -2 treble +3 reverb 18 50 40" ;;
        # stern, over the school's speaker system
        principal) echo "pitch -120 overdrive 3 highpass 220 lowpass 3600 gain -3 reverb 25 50 60" ;;

        girl)      echo "pitch 380 treble +2 reverb 12 50 30" ;;
        bully)     echo "pitch -180 overdrive 5 bass +3" ;;
        robot)     echo "pitch -60 flanger 0 2 0 71 8 sine 25 lin overdrive 8 highpass 300" ;;
    esac
}

# The captions table: the words of every voice line, by the clip's path under the output
# folder, written as captions.json beside the clips at the end.
CAPTIONS=$TMP/captions.tsv
: >"$CAPTIONS"

# caption FILE TEXT...: the words shown while FILE (under the output folder) plays
caption() {
    local file=$1
    shift
    printf '%s\t%s\n' "$file" "$*" >>"$CAPTIONS"
}

# write_captions: captions.json, one "clip": "words" entry a line, sorted by clip
write_captions() {
    python3 - "$CAPTIONS" "$OUT/captions.json" <<'PY'
import json, sys
rows = dict(line.rstrip("\n").split("\t", 1) for line in open(sys.argv[1], encoding="utf-8"))
body = ",\n".join("  %s: %s" % (json.dumps(k), json.dumps(v, ensure_ascii=False))
                   for k, v in sorted(rows.items()))
open(sys.argv[2], "w", encoding="utf-8").write("{\n%s\n}\n" % body)
PY
    printf '%-40s %s lines\n' captions.json "$(wc -l <"$CAPTIONS")"
}

# say VOICE FILE TEXT...: FILE is under the output folder unless it is an absolute path
say() {
    local voice=$1 out=$2
    [[ $out == /* ]] || { caption "$out" "${*:3}"; out=$OUT/$out; }
    shift 2
    local raw=$TMP/raw.wav
    # shellcheck disable=SC2046
    espeak-ng $(voice_args "$voice") -w "$raw" "$*"
    # shellcheck disable=SC2046
    "${SOX[@]}" "$raw" "${FMT[@]}" "$out" \
        silence 1 0.01 0.2% reverse silence 1 0.01 0.2% reverse \
        pad 0.02 0 $(voice_fx "$voice") pad 0 0.05 norm -1
    [[ $out == "$TMP"/* ]] || done_file "$out"
}

# ---------------------------------------------------------------------------
# synthesis helpers

# tone FILE SECONDS SYNTH-ARGS... [-- EFFECTS...]: one synthesised layer
tone() {
    local out=$1 len=$2
    shift 2
    local synth=() fx=()
    while (($#)); do
        if [[ $1 == -- ]]; then shift; fx=("$@"); break; fi
        synth+=("$1")
        shift
    done
    "${SOX[@]}" "${NUL[@]}" "${FMT[@]}" "$out" synth "$len" "${synth[@]}" "${fx[@]}"
}

# mix OUT IN... [-- EFFECTS...]: mix layers (sox scales each by 1/n) and apply effects
mix() {
    local out=$1
    shift
    local ins=() fx=()
    while (($#)); do
        if [[ $1 == -- ]]; then shift; fx=("$@"); break; fi
        ins+=("$1")
        shift
    done
    if ((${#ins[@]} == 1)); then
        "${SOX[@]}" "${ins[@]}" "${FMT[@]}" "$out" "${fx[@]}"
    else
        "${SOX[@]}" -m "${ins[@]}" "${FMT[@]}" "$out" "${fx[@]}"
    fi
}

# cat_files OUT IN... [-- EFFECTS...]: play the inputs one after another
cat_files() {
    local out=$1
    shift
    local ins=() fx=()
    while (($#)); do
        if [[ $1 == -- ]]; then shift; fx=("$@"); break; fi
        ins+=("$1")
        shift
    done
    "${SOX[@]}" "${ins[@]}" "${FMT[@]}" "$out" "${fx[@]}"
}

silence_of() { "${SOX[@]}" "${NUL[@]}" "${FMT[@]}" "$1" trim 0 "$2"; }

# level TMPFILE NAME RMS [EFFECTS...]: apply the effects (after 6 dB of headroom)
# and write the result into the output folder at RMS dBFS, or quieter where its
# peak would pass -1 dBFS
level() {
    local in=$1 out=$OUT/$2 rms=$3
    shift 3
    local flt=$TMP/level.wav
    "${SOX[@]}" "$in" -e floating-point -b 32 "$flt" gain -6 "$@"
    local gain
    gain=$(sox "$flt" -n stats 2>&1 | awk -v want="$rms" '
        /^RMS lev dB/ { r = $4 }
        /^Pk lev dB/  { p = $4 }
        END { g = want - r; if (p + g > -1) g = -1 - p; printf "%.2f", g }')
    "${SOX[@]}" "$flt" "${FMT[@]}" "$out" gain "$gain"
    done_file "$out"
}

# levels of effects and music (dBFS RMS); the voice lines measure -14 to -22
FX_SHORT=-18 # clicks, knocks, chimes, short signals
FX_LONG=-20  # sounds that go on: loops, alarms, drones, hisses

# ---------------------------------------------------------------------------
# the teacher: math game, tutorial and school lines

numbers=(zero one two three four five six seven eight nine)
for i in "${!numbers[@]}"; do
    say teacher "teacher/number_$i.wav" "${numbers[$i]}"
done
say teacher teacher/plus.wav "plus"
say teacher teacher/minus.wav "minus"
say teacher teacher/times.wav "times"
say teacher teacher/divided_by.wav "divided by"
say teacher teacher/equals.wav "equals"
say teacher teacher/problem_1.wav "Problem one."
say teacher teacher/problem_2.wav "Problem two."
say teacher teacher/problem_3.wav "Problem three."
say teacher teacher/intro.wav "Oh, hello! You found one of my notebooks! That means it's time for a little math lesson."
say teacher teacher/howto.wav "Listen to each problem, type in your answer, and press OK. Get them all right, and I will be very, very happy!"
say teacher teacher/praise_1.wav "Great job!"
say teacher teacher/praise_2.wav "Wonderful!"
say teacher teacher/praise_3.wav "That's right!"
say teacher teacher/praise_4.wav "Excellent! You're a natural!"
say teacher teacher/praise_5.wav "Fantastic! Keep it up!"
say teacher teacher/prize.wav "Wow, you got every answer right! Here is a shiny quarter for you. Go buy yourself something nice from the machines!"
say teacher teacher/all_notebooks.wav "That's all seven notebooks! The doors are open now. Get out... if you can!"
say teacher teacher/swinging_door.wav "Not so fast! You need two notebooks before you can go through here."
say teacher teacher/tutor_welcome.wav "Oh, hi there! Welcome to my school! I have lost seven notebooks somewhere in the classrooms. Could you find them for me? Each one has some fun math problems inside!"
say teacher teacher/tutor_hint.wav "Look at a notebook and press the hand button to pick it up."

# the garbled noise of the unsolvable problem: a crushed, warbling screech
tone "$TMP/s1.wav" 0.7 sawtooth 2400:700 -- tremolo 37 90 overdrive 25
tone "$TMP/s2.wav" 0.7 noise -- band 1800 1200 tremolo 23 80
tone "$TMP/s3.wav" 0.7 square 310:1900 -- gain -6 lowpass 3000 tremolo 11 60
mix "$TMP/s.wav" "$TMP/s1.wav" "$TMP/s2.wav" "$TMP/s3.wav" -- rate -q 5000 rate -q $RATE fade 0.01 0.7 0.08
level "$TMP/s.wav" teacher/screech.wav $FX_SHORT

# the slap: a sharp crack over a short thump
tone "$TMP/a.wav" 0.18 noise -- gain -6 highpass 1200 fade q 0.001 0.18 0.17
tone "$TMP/b.wav" 0.18 sine 140:60 -- fade q 0.001 0.18 0.16
mix "$TMP/slap.wav" "$TMP/a.wav" "$TMP/b.wav" -- overdrive 10

level "$TMP/slap.wav" teacher/slap.wav $FX_SHORT

# ---------------------------------------------------------------------------
# the principal

say principal principal/no_running.wav "No running in the halls!"
say principal principal/no_faculty.wav "Faculty only! Students are not allowed in here!"
say principal principal/no_eating.wav "No eating in the halls!"
say principal principal/no_drinking.wav "No drinking in the halls!"
say principal principal/no_escaping.wav "No escaping detention!"
say principal principal/delay.wav "Well, well. You get"
say principal principal/time_15.wav "fifteen seconds"
say principal principal/time_30.wav "thirty seconds"
say principal principal/time_45.wav "forty-five seconds"
say principal principal/time_60.wav "sixty seconds"
say principal principal/time_99.wav "ninety-nine seconds"
say principal principal/detention.wav "detention!"
say principal principal/scold_1.wav "Now hold still, and think about what you did."
say principal principal/scold_2.wav "Stay right here. I will be watching you."
say principal principal/scold_3.wav "Rules are rules!"

# his whistle: a trilling pea whistle
tone "$TMP/w1.wav" 0.7 sine 2750 -- tremolo 28 85 fade q 0.02 0.7 0.12
tone "$TMP/w2.wav" 0.7 sine 2950 -- tremolo 28 60 fade q 0.02 0.7 0.12
mix "$TMP/w.wav" "$TMP/w1.wav" "$TMP/w2.wav"
level "$TMP/w.wav" principal/whistle.wav $FX_LONG

# ---------------------------------------------------------------------------
# the jump-rope girl

say girl girl/lets_play.wav "Hi! Let's play jump rope!"
say girl girl/ready_go.wav "Ready? Go!"
counts=(one two three four five)
for i in "${!counts[@]}"; do
    say girl "girl/count_$((i + 1)).wav" "${counts[$i]}!"
done
say girl girl/oops.wav "Oops! You have to start again!"
say girl girl/congrats.wav "Wow, great jumping! Thanks for playing with me!"
say girl girl/random_1.wav "La la la! Does anybody want to play?"
say girl girl/random_2.wav "I love jumping rope!"

# the rope swishing past
tone "$TMP/r.wav" 0.35 noise -- band 1800 1400 fade q 0.12 0.35 0.2
level "$TMP/r.wav" girl/rope_swish.wav $FX_LONG

# ---------------------------------------------------------------------------
# the bully

say bully bully/taunt_1.wav "Hey, you! Nobody gets past me for free."
say bully bully/taunt_2.wav "Got something for me? You'd better hand it over."
say bully bully/thanks_1.wav "Heh. Thanks, kid."
say bully bully/thanks_2.wav "Pleasure doing business. Now get lost."
say bully bully/denied.wav "What, nothing? Then you're not going anywhere!"

# ---------------------------------------------------------------------------
# the crafters: rustling cardboard and a tearing shriek

tone "$TMP/c1.wav" 1.4 sawtooth 300:1500 -- tremolo 17 70 overdrive 15
tone "$TMP/c2.wav" 1.4 noise -- gain -6 highpass 2000 tremolo 9 90
mix "$TMP/c.wav" "$TMP/c1.wav" "$TMP/c2.wav" -- fade q 0.02 1.4 0.3
level "$TMP/c.wav" crafters/intro.wav $FX_SHORT

tone "$TMP/l1.wav" 2 noise -- band 1400 900 tremolo 12 95
tone "$TMP/l2.wav" 2 sawtooth 90 -- tremolo 6 50 gain -6 lowpass 600
mix "$TMP/l.wav" "$TMP/l1.wav" "$TMP/l2.wav" -- fade q 0.01 2 0.01
level "$TMP/l.wav" crafters/loop.wav $FX_LONG

# ---------------------------------------------------------------------------
# the sweeper: a broom machine

tone "$TMP/bp1.wav" 0.12 square 1200 -- gain -6 lowpass 3000 fade 0.005 0.12 0.02
silence_of "$TMP/gap.wav" 0.08
say robot "$TMP/voice.wav" "Sweeping time! Clear the halls!"
tone "$TMP/m.wav" 1.6 sawtooth 45:110 -- tremolo 30 40 gain -6 lowpass 900 fade 0.05 1.6 0.3
cat_files "$TMP/i1.wav" "$TMP/bp1.wav" "$TMP/gap.wav" "$TMP/bp1.wav" "$TMP/gap.wav" "$TMP/m.wav"
cat_files "$TMP/i.wav" "$TMP/i1.wav" "$TMP/voice.wav"
level "$TMP/i.wav" sweeper/intro.wav $FX_SHORT
caption sweeper/intro.wav "Sweeping time! Clear the halls!"

tone "$TMP/sw1.wav" 0.6 noise -- band 1400 1000 fade q 0.05 0.6 0.3
tone "$TMP/sw2.wav" 0.6 sine 1800:2600 -- fade q 0.1 0.6 0.3 gain -8
mix "$TMP/sw.wav" "$TMP/sw1.wav" "$TMP/sw2.wav"
level "$TMP/sw.wav" sweeper/sweep.wav $FX_SHORT

tone "$TMP/mo.wav" 2 sawtooth 110 -- synth 2 sine mix 55 tremolo 20 30 gain -6 lowpass 800 fade q 0.01 2 0.01
level "$TMP/mo.wav" sweeper/motor_loop.wav $FX_LONG

# ---------------------------------------------------------------------------
# doors, machines and other things in the school

# classroom door: latch click, then a creak
tone "$TMP/k.wav" 0.05 noise -- gain -6 highpass 2500 fade q 0.001 0.05 0.04
tone "$TMP/cr.wav" 0.55 sawtooth 380:520 -- tremolo 34 70 gain -6 lowpass 2400 fade q 0.05 0.55 0.2 gain -6
cat_files "$TMP/do.wav" "$TMP/k.wav" "$TMP/cr.wav"
level "$TMP/do.wav" world/door_open.wav $FX_SHORT

tone "$TMP/th.wav" 0.3 sine 90:50 -- fade q 0.001 0.3 0.28
mix "$TMP/dc.wav" "$TMP/th.wav" "$TMP/k.wav"
level "$TMP/dc.wav" world/door_close.wav $FX_SHORT

silence_of "$TMP/g2.wav" 0.06
cat_files "$TMP/dl.wav" "$TMP/k.wav" "$TMP/g2.wav" "$TMP/k.wav" "$TMP/g2.wav" "$TMP/k.wav" "$TMP/g2.wav" "$TMP/k.wav" \
    -- lowpass 3000
level "$TMP/dl.wav" world/door_locked.wav $FX_SHORT

# swinging door: a whoosh and a soft flap
tone "$TMP/wh.wav" 0.45 noise -- band 700 500 fade q 0.08 0.45 0.3
tone "$TMP/fl.wav" 0.45 sine 120:70 -- fade q 0.001 0.45 0.4 gain -4
mix "$TMP/sd.wav" "$TMP/wh.wav" "$TMP/fl.wav"
level "$TMP/sd.wav" world/swing_door.wav $FX_SHORT

# a coin going in
tone "$TMP/co1.wav" 0.25 sine 3100 -- fade q 0.001 0.25 0.24
tone "$TMP/co2.wav" 0.25 sine 4350 -- fade q 0.001 0.25 0.2
mix "$TMP/coin.wav" "$TMP/co1.wav" "$TMP/co2.wav"
silence_of "$TMP/g1.wav" 0.1

# soda machine: coin, motor whirr, can drop, fizz
tone "$TMP/wr.wav" 0.7 sawtooth 80 -- tremolo 40 50 gain -6 lowpass 700 fade 0.05 0.7 0.1
tone "$TMP/cl.wav" 0.25 sine 200:80 -- fade q 0.001 0.25 0.24
tone "$TMP/fz.wav" 0.6 noise -- gain -8 highpass 3000 fade q 0.01 0.6 0.5
cat_files "$TMP/vr.wav" "$TMP/coin.wav" "$TMP/g1.wav" "$TMP/wr.wav" "$TMP/cl.wav" "$TMP/g1.wav" "$TMP/fz.wav"
level "$TMP/vr.wav" world/vending_soda.wav $FX_SHORT

# snack machine: coin, spiral motor, soft thud
tone "$TMP/wr2.wav" 0.9 sawtooth 65 -- tremolo 25 60 gain -6 lowpass 600 fade 0.05 0.9 0.1
tone "$TMP/td.wav" 0.2 sine 110:60 -- fade q 0.001 0.2 0.19
cat_files "$TMP/vs.wav" "$TMP/coin.wav" "$TMP/g1.wav" "$TMP/wr2.wav" "$TMP/td.wav"
level "$TMP/vs.wav" world/vending_snack.wav $FX_SHORT

# soda spray: a long fizzing hiss
tone "$TMP/sp.wav" 1.2 noise -- gain -6 highpass 1500 tremolo 15 30 fade q 0.02 1.2 0.6
level "$TMP/sp.wav" world/soda_spray.wav $FX_LONG

# pickups: a rising chime for items and a sparkle for notebooks
chime() { # chime OUT SEMITONES... : short bell notes one after another
    local out=$1
    shift
    local parts=()
    local n=0
    for st in "$@"; do
        tone "$TMP/ch$n.wav" 0.09 sine %"$st" -- fade q 0.002 0.09 0.06
        parts+=("$TMP/ch$n.wav")
        n=$((n + 1))
    done
    cat_files "$out" "${parts[@]}"
}
chime "$TMP/ip.wav" 3 7 10 15
level "$TMP/ip.wav" world/item_pickup.wav $FX_SHORT reverb 20
chime "$TMP/np.wav" 3 7 10 15 19 22 27
level "$TMP/np.wav" world/notebook_pickup.wav $FX_SHORT reverb 40

# footsteps on linoleum
for i in 1 2 3 4; do
    f=$((70 + i * 9))
    tone "$TMP/fs1.wav" 0.12 sine $f:40 -- fade q 0.001 0.12 0.11
    tone "$TMP/fs2.wav" 0.12 noise -- band $((1100 + i * 150)) 600 fade q 0.001 0.12 0.1 gain -10
    mix "$TMP/fs.wav" "$TMP/fs1.wav" "$TMP/fs2.wav"
    level "$TMP/fs.wav" "world/footstep_$i.wav" $FX_LONG
done

# ---------------------------------------------------------------------------
# screens and signals

tone "$TMP/cl1.wav" 0.04 square 1500 -- gain -6 lowpass 4000 fade q 0.001 0.04 0.035
level "$TMP/cl1.wav" ui/click.wav $FX_SHORT

# game over buzz (played over and over for half a second, so keep it short)
tone "$TMP/bz1.wav" 0.5 sawtooth 116 -- fade 0.005 0.5 0.03
tone "$TMP/bz2.wav" 0.5 sawtooth 119 -- fade 0.005 0.5 0.03
mix "$TMP/bz.wav" "$TMP/bz1.wav" "$TMP/bz2.wav" -- overdrive 6 gain -6 lowpass 3000
level "$TMP/bz.wav" ui/buzz.wav $FX_SHORT

chime "$TMP/ok.wav" 12 19
level "$TMP/ok.wav" ui/correct.wav $FX_SHORT
tone "$TMP/wr3.wav" 0.35 sawtooth 180:120 -- gain -6 lowpass 1500 fade q 0.005 0.35 0.1
level "$TMP/wr3.wav" ui/wrong.wav $FX_SHORT

# the rare game-over picture: a loud, distorted drone
tone "$TMP/rr1.wav" 6 sawtooth 55:50 -- tremolo 7 70
tone "$TMP/rr2.wav" 6 noise -- lowpass 1200 tremolo 3 50
tone "$TMP/rr3.wav" 6 square 110:90 -- gain -6 lowpass 2000 tremolo 13 40
mix "$TMP/rr.wav" "$TMP/rr1.wav" "$TMP/rr2.wav" "$TMP/rr3.wav" -- overdrive 20 gain -6 lowpass 2500 fade q 0.3 6 0.5
level "$TMP/rr.wav" ui/gameover_rare.wav $FX_SHORT

# chase mode begins: a phone hang-up click and a sinking drone
tone "$TMP/hg1.wav" 0.08 square 600 -- gain -6 lowpass 3000 fade q 0.001 0.08 0.06
tone "$TMP/hg2.wav" 2.6 sine 330:55 -- tremolo 4 40 fade q 0.05 2.6 1.2
tone "$TMP/hg3.wav" 2.6 sawtooth 165:28 -- gain -6 lowpass 800 fade q 0.05 2.6 1.2
mix "$TMP/hgd.wav" "$TMP/hg2.wav" "$TMP/hg3.wav"
cat_files "$TMP/hg.wav" "$TMP/hg1.wav" "$TMP/hgd.wav" -- reverb 30
level "$TMP/hg.wav" world/chase_start.wav $FX_SHORT

# ---------------------------------------------------------------------------
# the finale: a power switch and three rising alarms

tone "$TMP/fs0.wav" 0.4 sine 70:40 -- fade q 0.001 0.4 0.38
tone "$TMP/fsn.wav" 0.4 noise -- lowpass 900 fade q 0.001 0.4 0.3
mix "$TMP/clunk.wav" "$TMP/fs0.wav" "$TMP/fsn.wav"
tone "$TMP/al1.wav" 2.5 sine 420:620 -- fade q 0.1 2.5 0.6
cat_files "$TMP/sw.wav" "$TMP/clunk.wav" "$TMP/al1.wav"
level "$TMP/sw.wav" finale/switch.wav $FX_SHORT

# second exit: a slow siren, 2 s per rise and fall, for looping
tone "$TMP/u.wav" 1 triangle 500:800
tone "$TMP/d.wav" 1 triangle 800:500
cat_files "$TMP/sir.wav" "$TMP/u.wav" "$TMP/d.wav"
level "$TMP/sir.wav" finale/machine_start.wav $FX_LONG fade q 0.004 2 0.004

# third exit: the alarm revs up, faster and higher
tone "$TMP/rv.wav" 3 sawtooth 300:1100 -- tremolo 6 60 overdrive 6 gain -6 lowpass 3500 fade q 0.05 3 0.05
level "$TMP/rv.wav" finale/machine_rev.wav $FX_LONG

# after that: a fast, high alarm, looping
tone "$TMP/u2.wav" 0.25 square 950:1300 -- gain -6
tone "$TMP/d2.wav" 0.25 square 1300:950 -- gain -6
cat_files "$TMP/hi.wav" "$TMP/u2.wav" "$TMP/d2.wav" "$TMP/u2.wav" "$TMP/d2.wav" -- lowpass 3500
level "$TMP/hi.wav" finale/machine_loop.wav $FX_LONG fade q 0.004 1 0.004

# ---------------------------------------------------------------------------
# music

# seq OUT EIGHTH-SAMPLES TYPE GAIN "NOTE:LEN ...": a monophonic line.  Notes are
# written like C5, F#4 or Bb3; R is a rest; LEN counts eighth notes.
semitone() { # A4 = 0
    local n=$1 name oct acc=0 base
    name=${n:0:1}
    case ${n:1:1} in
        '#') acc=1; oct=${n:2} ;;
        b) acc=-1; oct=${n:2} ;;
        *) oct=${n:1} ;;
    esac
    case $name in
        C) base=-9 ;; D) base=-7 ;; E) base=-5 ;; F) base=-4 ;; G) base=-2 ;; A) base=0 ;; B) base=2 ;;
    esac
    echo $((base + acc + (oct - 4) * 12))
}

seq_line() {
    local out=$1 eighth=$2 type=$3 gain=$4 notes=$5
    local parts=() n=0 tok note len samples secs rel
    for tok in $notes; do
        note=${tok%%:*}
        len=${tok##*:}
        samples=$((eighth * len))
        if [[ $note == R ]]; then
            "${SOX[@]}" "${NUL[@]}" "${FMT[@]}" "$TMP/q$n.wav" trim 0 "${samples}s"
        else
            secs=$(awk -v s="$samples" -v r=$RATE 'BEGIN { printf "%.6f", s / r }')
            rel=$(awk -v s="$secs" 'BEGIN { r = s * 0.35; if (r > 0.12) r = 0.12; printf "%.4f", r }')
            "${SOX[@]}" "${NUL[@]}" "${FMT[@]}" "$TMP/q$n.wav" synth "${samples}s" "$type" %"$(semitone "$note")" \
                gain "$gain" fade q 0.004 "${samples}s" "$rel"
        fi
        parts+=("$TMP/q$n.wav")
        n=$((n + 1))
    done
    "${SOX[@]}" "${parts[@]}" "${FMT[@]}" "$out"
    rm -f "$TMP"/q*.wav
}

# drums OUT EIGHTH-SAMPLES BARS: kick on 1 and 3, snare on 2 and 4, closed hats between
drums() {
    local out=$1 eighth=$2 bars=$3
    local e=$eighth
    "${SOX[@]}" "${NUL[@]}" "${FMT[@]}" "$TMP/kick.wav" synth "${e}s" sine 120:45 gain -4 fade q 0.001 "${e}s" "${e}s"
    "${SOX[@]}" "${NUL[@]}" "${FMT[@]}" "$TMP/snare.wav" synth "${e}s" noise band 1800 1400 gain -10 fade q 0.001 "${e}s" "${e}s"
    "${SOX[@]}" "${NUL[@]}" "${FMT[@]}" "$TMP/hat.wav" synth "${e}s" noise gain -16 highpass 7000 fade q 0.001 "${e}s" "${e}s"
    "${SOX[@]}" "$TMP/kick.wav" "$TMP/hat.wav" "$TMP/snare.wav" "$TMP/hat.wav" \
        "$TMP/kick.wav" "$TMP/hat.wav" "$TMP/snare.wav" "$TMP/hat.wav" "${FMT[@]}" "$TMP/bar.wav"
    "${SOX[@]}" "$TMP/bar.wav" "${FMT[@]}" "$out" repeat $((bars - 1))
}

# School music: 150 beats a minute, 16 bars of C G Am F, 25.6 s, loops cleanly.
E8=4410
A="E5:2 G5:2 C6:2 G5:2  D5:2 G5:2 B5:2 G5:2  C5:2 E5:2 A5:3 G5:1  F5:2 A5:2 G5:2 E5:2"
B="E5:1 F5:1 G5:2 E5:1 F5:1 G5:2  D5:1 E5:1 F5:2 D5:1 E5:1 F5:2  A5:2 G5:2 F5:2 E5:2  D5:2 B4:2 G4:2 R:2"
C="E5:1 F5:1 G5:2 E5:1 F5:1 G5:2  D5:1 E5:1 F5:2 D5:1 E5:1 F5:2  A5:2 C6:2 B5:2 A5:2  G5:2 D5:2 B4:2 G4:2"
seq_line "$TMP/mel.wav" $E8 square -17 "$A $B $A $C"
bass_bar() { echo "$1:2 $2:2 $1:2 $2:2"; }
BASS="$(bass_bar C3 G3) $(bass_bar G2 D3) $(bass_bar A2 E3) $(bass_bar F2 C3)"
BASS2="$(bass_bar C3 G3) $(bass_bar G2 D3) $(bass_bar F2 C3) $(bass_bar G2 D3)"
seq_line "$TMP/bas.wav" $E8 triangle -8 "$BASS $BASS2 $BASS $BASS2"
arp_bar() { echo "$1:1 $2:1 $3:1 $2:1 $1:1 $2:1 $3:1 $2:1"; }
ARP="$(arp_bar C4 E4 G4) $(arp_bar B3 D4 G4) $(arp_bar C4 E4 A4) $(arp_bar C4 F4 A4)"
ARP2="$(arp_bar C4 E4 G4) $(arp_bar B3 D4 G4) $(arp_bar C4 F4 A4) $(arp_bar B3 D4 G4)"
seq_line "$TMP/arp.wav" $E8 square -26 "$ARP $ARP2 $ARP $ARP2"
drums "$TMP/drm.wav" $E8 16
mix "$TMP/school.wav" "$TMP/mel.wav" "$TMP/bas.wav" "$TMP/arp.wav" "$TMP/drm.wav"
level "$TMP/school.wav" music/school_loop.wav -13 lowpass 7000

# Math-game music: calm thinking music, 8 bars at 100 beats a minute, 19.2 s, loops cleanly.
E8L=6615
LM="E5:3 D5:1 C5:2 G4:2  A4:3 B4:1 C5:4  F5:3 E5:1 D5:2 C5:2  B4:2 D5:2 G4:4"
LM2="E5:3 D5:1 C5:2 E5:2  A5:3 G5:1 E5:4  F5:2 A5:2 G5:2 D5:2  C5:6 R:2"
seq_line "$TMP/lm.wav" $E8L sine -12 "$LM $LM2"
LA="$(arp_bar C4 E4 G4) $(arp_bar A3 C4 E4) $(arp_bar F3 A3 C4) $(arp_bar G3 B3 D4)"
seq_line "$TMP/la.wav" $E8L triangle -16 "$LA $LA"
mix "$TMP/learn.wav" "$TMP/lm.wav" "$TMP/la.wav"
level "$TMP/learn.wav" music/learn_loop.wav -13

# Win jingle: a short fanfare.
seq_line "$TMP/win1.wav" 3000 square -14 "C5:1 E5:1 G5:1 C6:1 R:1 G5:1 C6:10"
seq_line "$TMP/win2.wav" 3000 triangle -8 "C3:4 G3:4 C3:8"
mix "$TMP/win.wav" "$TMP/win1.wav" "$TMP/win2.wav" -- pad 0 1 reverb 30
level "$TMP/win.wav" music/win.wav -16

# The anti-hearing tape: the school tune slowed down and warbling, with tape hiss, 30 s.
"${SOX[@]}" "$TMP/school.wav" "${FMT[@]}" "$TMP/slow.wav" speed 0.85 rate $RATE flanger 0 3 -2 40 0.6 sine 25 lin
tone "$TMP/hiss.wav" 30 pinknoise -- gain -30 highpass 2000

mix "$TMP/tape.wav" "$TMP/slow.wav" "$TMP/hiss.wav" -- trim 0 30 fade q 0.2 30 1
"${SOX[@]}" "$TMP/k.wav" "${FMT[@]}" "$TMP/kq.wav" gain -14 # the tape's click, under the tune
cat_files "$TMP/tape2.wav" "$TMP/kq.wav" "$TMP/tape.wav"

level "$TMP/tape2.wav" world/tape_player.wav $FX_LONG

# The pay phone: coin, dial tone, dialling, two rings, then a tinny hold tune (12 s in all).
tone "$TMP/dt.wav" 1.2 sine 350 -- synth 1.2 sine mix 440 gain -6
dtmf=()
digits=("697 1209" "770 1336" "852 1477" "697 1336" "941 1336" "770 1209" "852 1336")
for i in "${!digits[@]}"; do
    read -r lo hi <<<"${digits[$i]}"
    tone "$TMP/dtmf$i.wav" 0.12 sine "$lo" -- synth 0.12 sine mix "$hi" gain -6
    silence_of "$TMP/dg$i.wav" 0.06
    dtmf+=("$TMP/dtmf$i.wav" "$TMP/dg$i.wav")
done
tone "$TMP/ring.wav" 1.2 sine 440 -- synth 1.2 sine mix 480 tremolo 20 40 gain -6
silence_of "$TMP/rg.wav" 0.8
"${SOX[@]}" "$TMP/learn.wav" "${FMT[@]}" "$TMP/hold.wav" trim 0 5.2 highpass 400 lowpass 3000 overdrive 4 fade q 0.05 5.2 0.6
cat_files "$TMP/ph.wav" "$TMP/coin.wav" "$TMP/g1.wav" "$TMP/dt.wav" "${dtmf[@]}" "$TMP/rg.wav" \
    "$TMP/ring.wav" "$TMP/rg.wav" "$TMP/ring.wav" "$TMP/rg.wav" "$TMP/hold.wav"
level "$TMP/ph.wav" world/payphone.wav $FX_SHORT

write_captions
echo "$COUNT sounds written under $OUT"
