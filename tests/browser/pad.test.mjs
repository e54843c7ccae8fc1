// The pad page in the system's Chromium (headless, touch) against a host copy of the game in a
// level with phones as controllers, all on loopback. The host's report at the end says what the
// pages did to player 1.
//   VX_GAME_BINARY        the game (required)
//   VX_PAD_SCREENSHOTS    a folder: the page's portrait and landscape pictures go there
//   VX_CHROMIUM           the browser (default /usr/bin/chromium)
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

const game = process.env.VX_GAME_BINARY;
const shots = process.env.VX_PAD_SCREENSHOTS;
const browserPath = process.env.VX_CHROMIUM || "/usr/bin/chromium";
const HOST_FRAMES = 600; // 20 s of real time: the host ends by itself

// A host copy; resolves its "pad:" address, and `done` its whole output once it ends.
function startHost(dataDir) {
  const args = ["--headless", "--realtime", "--level-set", "1", "--level", "1", "--phones", "--frames", String(HOST_FRAMES),
    "--link-loopback", "--pad-port", "0", "--link-port", String(40000 + Math.floor(Math.random() * 5000)), "--data-dir", dataDir];
  const child = spawn(game, args, { stdio: ["ignore", "pipe", "pipe"] });
  const started = Date.now();
  let output = "";
  const done = new Promise((resolve) => child.on("exit", (code) => resolve({ code, output })));
  const address = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("no pad: line within 15 s\n" + output)), 15000);
    const onData = (chunk) => {
      output += chunk;
      const m = output.match(/^pad: (\S+)$/m);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    };
    child.stdout.on("data", onData);
    child.stderr.on("data", (chunk) => { output += chunk; });
  });
  // A phones game opens on the interlude before the level (six seconds): the tanks wait for it.
  const levelStarted = () => new Promise((resolve) => setTimeout(resolve, Math.max(0, started + 7000 - Date.now())));
  return { child, address, done, levelStarted };
}

async function phone(browser, url, viewport = { width: 412, height: 860 }) {
  const context = await browser.newContext({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  const page = await context.newPage();
  await page.goto(url);
  return { context, page };
}

const centre = async (page, name) => {
  const box = await page.locator(`[data-button="${name}"]`).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
};

// Fingers down on the named buttons at once (real multi-touch), held for `ms`, then lifted.
async function hold(page, names, ms) {
  const cdp = await page.context().newCDPSession(page);
  const touchPoints = [];
  for (const [i, name] of names.entries()) touchPoints.push({ ...(await centre(page, name)), id: i });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints });
  await page.waitForTimeout(ms);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

test("a phone's browser joins by the printed address, drives and fires player 1, and lets go when closed", { timeout: 90000 }, async (t) => {
  assert.ok(game, "VX_GAME_BINARY names the game");
  const dataDir = mkdtempSync(join(tmpdir(), "vx_pad_browser_"));
  const host = startHost(dataDir);
  const browser = await chromium.launch({ executablePath: browserPath, headless: true, args: ["--no-sandbox"] });
  try {
    const address = await host.address;
    assert.match(address, /^http:\/\/127\.0\.0\.1:\d+\/\?code=[A-Z2-9]{6}$/);

    const one = await phone(browser, address);
    await assert.doesNotReject(one.page.locator("#player", { hasText: "Player 1" }).waitFor({ timeout: 10000 }));
    assert.notEqual(await one.page.locator("#host").textContent(), "");
    if (shots) await one.page.screenshot({ path: join(shots, "pad-page-portrait.png") });

    await host.levelStarted();
    await hold(one.page, ["up", "fire"], 1500);

    const two = await phone(browser, address);
    await assert.doesNotReject(two.page.locator("#player", { hasText: "Player 2" }).waitFor({ timeout: 10000 }));

    const wrong = await phone(browser, address.replace(/code=\w+/, "code=WRONG1"));
    await assert.doesNotReject(wrong.page.locator("#status", { hasText: "Not joined" }).waitFor({ timeout: 10000 }));
    assert.equal(await wrong.page.locator("#player").textContent(), "");

    // Fire held, then the page goes away with the finger still down: the host lets go.
    const cdp = await one.context.newCDPSession(one.page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...(await centre(one.page, "fire")), id: 7 }] });
    await one.page.waitForTimeout(500);
    await one.context.close();

    if (shots) {
      await two.page.setViewportSize({ width: 860, height: 412 });
      await two.page.waitForTimeout(200);
      await two.page.screenshot({ path: join(shots, "pad-page-landscape.png") });
    }
    const { code, output } = await host.done;
    assert.equal(code, 0, output);
    const report = JSON.parse(output.split("\n").filter((l) => l.startsWith("{")).pop());
    const p = report.phones;
    t.diagnostic(`host: ${JSON.stringify(p)}`);
    assert.ok(p.p1_moved > 0.1, `player 1 moved: ${JSON.stringify(p)}`);
    assert.ok(p.p1_fire_frames >= 20, `player 1 fired: ${JSON.stringify(p)}`);
    // Held to the end it would be on for the host's last ten seconds and more.
    assert.ok(p.p1_fire_frames < 200, `fire let go when the page closed: ${JSON.stringify(p)}`);
    assert.equal(p.connected, 1, `the second page is still joined: ${JSON.stringify(p)}`);
  } finally {
    await browser.close();
    host.child.kill();
    rmSync(dataDir, { recursive: true, force: true });
  }
});
