# Reads what scripts/bench printed and ends it with one table: every ratio a bench printed, the goal
# it is held to, and the rows over their goal named at the foot. A bench prints its ratios in its own
# words; the patterns below are those words. A ratio is ours over a reference measured in the same
# run, so below 1 is faster or smaller than the reference.
#
# Goals: 0.7 for the local tools' rows (ours against the program people use for the job), 1.0 for
# the first window against a bare Qt window, for a long list's growth against N log N and for a
# preview's stall against a plain view. Rows of other kinds are listed without a goal.

function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t,:]+$/, "", s); return s }

function add(name, ratio, goal) {
  rows++
  row_bench[rows] = bench
  row_name[rows] = trim(name)
  row_ratio[rows] = ratio + 0
  row_goal[rows] = goal
}

function number_after(line, marker,    rest) {
  rest = substr(line, index(line, marker) + length(marker))
  sub(/^[ \t=:x]+/, "", rest)
  match(rest, /^[0-9]+(\.[0-9]+)?/)
  return RSTART ? substr(rest, RSTART, RLENGTH) : ""
}

/^== / { bench = substr($0, 4); next }

# A local tool against its reference program: "<task>  ours 0.123 s, … ours / <reference>: 0.45".
/ ours \/ [^:]+: [0-9]/ {
  name = substr($0, 1, index($0, " ours ") - 1)
  marker = $0
  sub(/.* ours \/ [^:]+:/, "", marker)
  add(name, number_after(marker, ""), 0.7)
  next
}

# A long list against its reference list: "… files: listed in … (reference …, ours / reference 0.42)".
/ours \/ reference [0-9 ]/ {
  add(substr($0, 1, index($0, ":") - 1), number_after($0, "ours / reference"), 1.0)
  next
}

# A long list's growth: "<page> 1000 -> 5000 files: time x5.6 (N log N x6.2, …)" or "…, ratio 0.91".
/ -> [0-9]+ files: time x/ {
  name = substr($0, 1, index($0, ":") - 1) " growth / N log N"
  if ($0 ~ /, ratio [0-9]/) {
    add(name, number_after($0, ", ratio"), 1.0)
  } else {
    add(name, number_after($0, ": time") / number_after($0, "N log N"), 1.0)
  }
  next
}

# The updater: "package 200 MB; verify+extract / gzip -dc = 0.56 (best of 3; …)".
/verify\+extract \/ .* = [0-9]/ {
  name = substr($0, index($0, "verify"))
  name = substr(name, 1, index(name, " = ") - 1)
  add(name, number_after($0, " = "), 0.7)
  next
}

# The first window: lines below "tolvane / bare Qt window, medians …:".
/^tolvane \/ bare Qt window/ { in_startup = 1; next }
in_startup && /^  [A-Za-z].* [0-9]+\.[0-9]+/ {
  name = $0
  sub(/   *[0-9].*/, "", name)
  add("tolvane / bare window: " trim(name), number_after($0, trim(name)), name ~ /first window/ ? 1.0 : "")
  next
}
in_startup && !/^  / { in_startup = 0 }

# A preview's longest stall against a plain view: "… stall / reference: 0.120".
/stall \/ reference: [0-9]/ {
  name = $0
  sub(/  open:.*/, "", name)
  add("preview stall, " trim(name), number_after($0, "stall / reference:"), 1.0)
  next
}



END {
  if (rows == 0) { print "no ratios were printed"; exit 1 }
  print ""
  printf "%-28s %-64s %7s %6s\n", "bench", "row", "ratio", "goal"
  over = 0
  for (i = 1; i <= rows; i++) {
    mark = ""
    if (row_goal[i] != "" && row_ratio[i] > row_goal[i] + 0) { mark = "  OVER"; names[++over] = row_bench[i] ": " row_name[i] }
    printf "%-28s %-64s %7.2f %6s%s\n", row_bench[i], substr(row_name[i], 1, 64), row_ratio[i],
      row_goal[i] == "" ? "-" : sprintf("%.2f", row_goal[i]), mark
  }
  print ""
  if (over == 0) { print "every row with a goal is within it"; exit 0 }
  printf "%d row%s over %s goal:\n", over, over == 1 ? "" : "s", over == 1 ? "its" : "their"
  for (i = 1; i <= over; i++) print "  " names[i]
  exit 3
}
