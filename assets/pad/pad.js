// The pad: each press and release of a button is one byte to the host over a WebSocket, the
// same codes a controller copy of the game sends. Several fingers at once (a direction and
// fire) are tracked one by one; a finger that slides from one direction to another moves the
// press with it.
"use strict";

const PRESS = { up: 0, down: 1, fire: 2, left: 3, right: 4, start: 5 };
const RELEASED = 8;
const PING = 6;
const PING_BACK = 14;
const RECONNECT_MS = 1000;

const code = new URLSearchParams(location.search).get("code") || "";
const dot = document.getElementById("dot");
const hostText = document.getElementById("host");
const playerText = document.getElementById("player");
const statusText = document.getElementById("status");

let socket = null;
let joined = false;
const sources = new Map();  // a finger ("t" + id) or the mouse ("m") -> the button under it
const held = new Set();     // buttons whose press went out and whose release has not

function send(bytes) {
  if (socket && socket.readyState === WebSocket.OPEN) socket.send(new Uint8Array(bytes));
}

function setButton(name, down) {
  const el = document.querySelector(`[data-button="${name}"]`);
  if (el) el.classList.toggle("held", down);
  if (name === "back") {
    // Back is the start button pressed once: the host reads it as "back".
    if (down) send([PRESS.start]);
    return;
  }
  send([down ? PRESS[name] : PRESS[name] + RELEASED]);
  if (down && name === "fire" && navigator.vibrate) navigator.vibrate(30);
}

// Presses what is newly under a finger, releases what no finger holds any more.
function update() {
  const now = new Set(sources.values());
  for (const name of held) if (!now.has(name)) { held.delete(name); setButton(name, false); }
  for (const name of now) if (!held.has(name)) { held.add(name); setButton(name, true); }
}

function buttonAt(x, y) {
  const el = document.elementFromPoint(x, y);
  const button = el && el.closest("[data-button]");
  return button ? button.dataset.button : null;
}

function onTouches(event) {
  event.preventDefault();
  for (const t of event.changedTouches) sources.delete("t" + t.identifier);
  for (const t of event.touches) {
    const name = buttonAt(t.clientX, t.clientY);
    if (name) sources.set("t" + t.identifier, name);
    else sources.delete("t" + t.identifier);
  }
  update();
}
for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
  document.addEventListener(type, onTouches, { passive: false });

document.addEventListener("mousedown", (e) => {
  const name = buttonAt(e.clientX, e.clientY);
  if (name) { sources.set("m", name); update(); }
});
document.addEventListener("mouseup", () => { sources.delete("m"); update(); });

// Letting go of everything when the page is hidden or loses its connection: a button held
// then would stay held on the host.
function releaseAll() {
  sources.clear();
  update();
}
document.addEventListener("visibilitychange", () => { if (document.hidden) releaseAll(); });
window.addEventListener("blur", releaseAll);

const KEYS = { ArrowUp: "up", ArrowDown: "down", ArrowLeft: "left", ArrowRight: "right", " ": "fire", Enter: "start", Escape: "back" };
document.addEventListener("keydown", (e) => {
  const name = KEYS[e.key];
  if (name && !e.repeat) { sources.set("k" + e.key, name); update(); e.preventDefault(); }
});
document.addEventListener("keyup", (e) => {
  if (KEYS[e.key]) { sources.delete("k" + e.key); update(); }
});

// The low 32 bits of the time as 100 ns steps since 1601, least significant byte first.
function pingBytes() {
  const ticks = (BigInt(Date.now()) + 11644473600000n) * 10000n;
  const low = Number(ticks & 0xffffffffn);
  return [PING, low & 255, (low >> 8) & 255, (low >> 16) & 255, (low >>> 24) & 255];
}
let pingSent = 0;
document.getElementById("ping").addEventListener("click", () => {
  pingSent = performance.now();
  send(pingBytes());
});

function onMessage(event) {
  if (typeof event.data === "string") {
    const hello = JSON.parse(event.data);
    if (hello.host) hostText.textContent = hello.host;
    if (hello.player) playerText.textContent = hello.player;
    return;
  }
  const bytes = new Uint8Array(event.data);
  if (bytes.length >= 5 && bytes[0] === PING) send([PING_BACK, bytes[1], bytes[2], bytes[3], bytes[4]]);
  else if (bytes.length >= 5 && bytes[0] === PING_BACK && pingSent)
    statusText.textContent = `Ping ${Math.round(performance.now() - pingSent)} ms`;
}

function connect() {
  const scheme = location.protocol === "https:" ? "wss:" : "ws:";
  socket = new WebSocket(`${scheme}//${location.host}/ws?code=${encodeURIComponent(code)}`);
  socket.binaryType = "arraybuffer";
  socket.onopen = () => {
    joined = true;
    dot.classList.add("on");
    statusText.textContent = "Connected";
  };
  socket.onmessage = onMessage;
  socket.onclose = () => {
    dot.classList.remove("on");
    for (const name of held) document.querySelector(`[data-button="${name}"]`)?.classList.remove("held");
    sources.clear();
    held.clear();
    statusText.textContent = joined ? "Connection lost - reconnecting..." : "Not joined: scan the code on the game's screen again";
    playerText.textContent = "";
    setTimeout(connect, RECONNECT_MS);
  };
}

if (!code) statusText.textContent = "No join code: scan the code on the game's screen";
else connect();
