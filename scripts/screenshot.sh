#!/usr/bin/env bash
# Builds Quorlin, starts a copy of it beside a small sample task store under Xvfb, chooses a task and
# saves a screenshot of its main window to docs/screenshot.png, then opens "进度总览" with Ctrl+H and saves
# it to docs/overview.png.
# Usage: scripts/screenshot.sh [build-dir]   (default build/screenshot)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build/screenshot}
scripts/install-deps.sh test

# An existing build folder keeps its own settings.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLIN_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j2 --target quorlin

# The sample store beside the copied binary is the one to show.
unset QUORLIN_STORE
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$build/src/app/quorlin" "$stage/"
# The store is GBK text with CR LF line ends, as the application writes it.
# The dates of done lessons lie in the weeks before today, so that the overview has a pace to show.
python3 - "$stage" <<'PY'
import datetime, pathlib, sys
today = datetime.date.today()
def ago(*days):
    return ",".join((today - datetime.timedelta(days=d)).isoformat() if d >= 0 else "-" for d in days)
store = (
    "[英语语法]\r\n目录=第1课 时态|第2课 从句|第3课 虚拟语气|第4课 非谓语动词|第5课 倒装句\r\n已完成=0,1,3\r\n"
    f"完成日期={ago(-1, 9, 2)}\r\n目标日期={(today + datetime.timedelta(days=10)).isoformat()}\r\n"
    "[高等数学]\r\n目录=函数与极限|导数与微分|微分中值定理|不定积分|定积分|多元函数微分学|重积分|无穷级数\r\n"
    f"已完成=0,1,2,3,4\r\n完成日期={ago(30, 20, 3, 1, 0)}\r\n目标日期={(today + datetime.timedelta(days=21)).isoformat()}\r\n"
    "[操作系统]\r\n目录=进程与线程|调度|同步与互斥|死锁|内存管理|文件系统\r\n已完成=\r\n"
    "[线性代数]\r\n目录=行列式|矩阵|向量组|线性方程组\r\n已完成=0,1,2,3\r\n"
    f"完成日期={ago(60, 45, 41, 15)}\r\n"
)
pathlib.Path(sys.argv[1], "Quorlin配置文件.ini").write_bytes(store.encode("gbk"))
# A daily goal of one lesson, kept with the settings beside the store of this copy.
pathlib.Path(sys.argv[1], "Quorlin设置.ini").write_text("[General]\ndailyGoal=1\n")
PY

cat >"$stage/shoot.sh" <<'SH'
#!/usr/bin/env bash
set -euo pipefail
stage=$1 out=$2 overviewOut=$3
"$stage/quorlin" &
app=$!
window=$(xdotool search --sync --onlyvisible --name 'Varnost' | head -n1)
sleep 1
# Choose the first task: open the selector, step down to it and take it.
xdotool mousemove --window "$window" 70 26 click 1
sleep 0.5
xdotool key Down key Return
sleep 1
import -window "$window" "$out"
xdotool key --window "$window" ctrl+h
overview=$(xdotool search --sync --onlyvisible --name '进度总览' | head -n1)
sleep 1
import -window "$overview" "$overviewOut"
kill "$app"
SH
chmod +x "$stage/shoot.sh"
mkdir -p docs
xvfb-run -a -s "-screen 0 1280x800x24" "$stage/shoot.sh" "$stage" "$root/docs/screenshot.png" \
  "$root/docs/overview.png"
echo "Wrote docs/screenshot.png and docs/overview.png"
