#!/usr/bin/env bash
# Pictures of the nine tool pages after a typical calculation, for the README
# and the user guide (docs/images/), and a few more of the figures for a look
# by eye (build/screenshots/, or the folder given):
#   tools/screenshots.sh [folder]
# Needs a build: cmake --build build --target screenshot
set -euo pipefail
cd "$(dirname "$0")/.."
shot=$(realpath build/tools/screenshot)
out=$(realpath docs/images)
more=$(realpath -m "${1:-build/screenshots}")
mkdir -p "$more"
# Each in a fresh working folder, so no earlier run's inputs show.
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
picture() {
  local file=$1
  shift
  rm -rf "${run:?}"/*
  (cd "$run" && "$shot" "$file" "$@")
}
page() {
  local file=$1
  shift
  picture "$out/$file" "$@"
}
page ratios.png 波动法则 rzdt1=2800 btn4 rzdt2=3500 btn5 rzdt3=3500 rzdt4=2800 btn6
page cycle.png 周期理论 "rzdtmpckr1=2024-03-21 09:30" btn7
page square.png 江恩四方形 edt1=2800 edt2=10 btn10
page grid9.png 九九格 edt7=2800 edt8=10 btn14
page runchart.png 矩阵 se5=6 se8=2800 se10=10 btn29
page hexagon.png 江恩六角形 se2=8 btn12
page wheel.png 轮中轮 se6=3 se7=2800 btn26
page squareofnine.png 九方图 sqPrice=100 sqCompute "sqPivotDate=2017-03-21 09:30" "sqPivotTime=2017-03-21 09:30" sqDays=90 sqBackward sqTimeCompute
# 行情图 with the shipped sample: the ratio levels from its lowest low, the cycle
# from that low's day (a day a degree), the crosshair over bar 250 of 500.
sample=$PWD/samples/随机游走样例-日线.csv
read -r low day < <(awk -F, 'NR > 2 && (low == "" || $4 + 0 < low + 0) { low = $4; day = $1 }
  END { print low, day }' "$sample")
page pricechart.png 行情图 window=1100x640 picture=page "bars=$sample" \
  page=波动法则 "rzdt1=$low" btn4 \
  page=周期理论 "rzdtmpckr1=$day 00:00" "rzdtmpckr2=$day 00:00" cbb1=天 btn7 \
  page=行情图 overlayList=波动法则·低位,周期理论 hover=candleChart@413,120
# The run charts at the first start's inputs, and the largest one.
picture "$more/runchart-price5.png" 矩阵 btn29
picture "$more/runchart-time5.png" 矩阵 btn28
picture "$more/runchart-price300000.png" 矩阵 se5=300000 btn29
