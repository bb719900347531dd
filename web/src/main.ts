// The page of `vestrel serve`: the drawing on a canvas, the command line,
// and the interactions the host asks (prompts, message boxes, dialogs, file
// and colour choices, progress). Everything reaches the server with the
// session's token; the server's event stream says what to show.

type Json = any;

interface Layer { name: string; colour: string; index: number; on: boolean; frozen: boolean; }
interface Batch { layer: string; colour: string; paths: number[][]; closed: boolean[]; filled: boolean[]; handles: string[]; }
interface Text { layer: string; colour: string; x: number; y: number; height: number; rotation: number; text: string; }
interface Drawing {
  name: string; count: number; extents: [number, number, number, number] | null;
  view: [number, number, number] | null;
  layers: Layer[]; batches: Batch[]; texts: Text[];
}

const token = (document.querySelector('meta[name="vestrel-token"]') as HTMLMetaElement).content;

function byId<T extends HTMLElement>(id: string): T {
  return document.getElementById(id) as T;
}

const canvas = byId<HTMLCanvasElement>('view');
const ctx = canvas.getContext('2d') as CanvasRenderingContext2D;
const historyBox = byId<HTMLPreElement>('history');
const promptText = byId<HTMLLabelElement>('prompt-text');
const input = byId<HTMLInputElement>('command-input');
const keywordsBox = byId<HTMLSpanElement>('keywords');
const coords = byId<HTMLSpanElement>('coords');
const layerList = byId<HTMLUListElement>('layer-list');
const modal = byId<HTMLDivElement>('modal');
const progressBox = byId<HTMLDivElement>('progress');
const menuBar = byId<HTMLElement>('menubar');

// What tests and the benchmark read.
const stats = {
  loadMs: {} as Json, fullFrames: 0, count: 0, toClient: toClient, redraw: () => requestDraw(), drawingVersion: 0,
  drawn: 0, frames: 0, lastFrameMs: 0, pending: '' as string,
  layer: (name: string): Layer | undefined => drawing?.layers.find((l) => l.name === name),
  vectors: (): number => vectors.length,
  scale: (): number => scale,
};
(window as Json).vestrel = stats;

async function api(path: string, body?: Json): Promise<Response> {
  const init: RequestInit = { headers: { 'X-Vestrel-Token': token } };
  if (body !== undefined) {
    init.method = 'POST';
    (init.headers as Record<string, string>)['Content-Type'] = 'application/json';
    init.body = JSON.stringify(body);
  }
  return fetch(path, init);
}

// ---------------------------------------------------------------- the drawing

let drawing: Drawing | null = null;
let scale = 1;                            // pixels per drawing unit
let originX = 0, originY = 0;             // drawing point at the canvas's bottom-left
let vectors: Json[] = [];                 // temporary graphics until the next redraw
const highlighted = new Set<string>();    // handles of the entities shown highlighted
// A batch is cut into chunks of a few thousand paths in drawing order (which
// is mostly spatially coherent): small paths rasterise much faster than one
// huge one, and a chunk whose box is out of view is not stroked at all.
interface Chunk { path: Path2D; fill: Path2D | null; box: [number, number, number, number]; count: number; }
interface CachedBatch { layer: string; colour: string; chunks: Chunk[]; }
let paths: CachedBatch[] = [];            // the batches as paths, made once per drawing
const kChunk = 2000;

// Points show as small crosses sized to the drawing.
function cachePaths(d: Drawing): CachedBatch[] {
  const e = d.extents;
  const mark = e ? Math.max(e[2] - e[0], e[3] - e[1], 1e-9) / 2000 : 1;
  return d.batches.map((b) => {
    const chunks: Chunk[] = [];
    let chunk: Chunk | null = null;
    const grow = (x: number, y: number): void => {
      const bx = (chunk as Chunk).box;
      if (x < bx[0]) bx[0] = x;
      if (y < bx[1]) bx[1] = y;
      if (x > bx[2]) bx[2] = x;
      if (y > bx[3]) bx[3] = y;
    };
    for (let i = 0; i < b.paths.length; ++i) {
      if (!chunk || chunk.count >= kChunk) {
        chunk = { path: new Path2D(), fill: null, box: [Infinity, Infinity, -Infinity, -Infinity], count: 0 };
        chunks.push(chunk);
      }
      const path = chunk.path;
      const p = b.paths[i];
      ++chunk.count;
      if (p.length === 2) {
        path.moveTo(p[0] - mark, p[1]);
        path.lineTo(p[0] + mark, p[1]);
        path.moveTo(p[0], p[1] - mark);
        path.lineTo(p[0], p[1] + mark);
        grow(p[0] - mark, p[1] - mark);
        grow(p[0] + mark, p[1] + mark);
        continue;
      }
      // Filled areas (solids, hatches: a grid's cells) are filled, then outlined.
      const target = b.filled[i] ? (chunk.fill ??= new Path2D()) : path;
      target.moveTo(p[0], p[1]);
      grow(p[0], p[1]);
      for (let k = 2; k < p.length; k += 2) {
        target.lineTo(p[k], p[k + 1]);
        grow(p[k], p[k + 1]);
      }
      if (b.closed[i] || b.filled[i]) target.closePath();
    }
    return { layer: b.layer, colour: b.colour, chunks };
  });
}

function resize(): void {
  const r = canvas.getBoundingClientRect();
  const dpr = window.devicePixelRatio || 1;
  canvas.width = Math.max(1, Math.round(r.width * dpr));
  canvas.height = Math.max(1, Math.round(r.height * dpr));
  requestDraw();
}

let hostView = '';  // the host's view as last seen, to follow it when it changes

function showView([cx, cy, height]: [number, number, number]): void {
  scale = canvas.height / height;
  originX = cx - canvas.width / 2 / scale;
  originY = cy - canvas.height / 2 / scale;
}

function zoomExtents(): void {
  if (!drawing || !drawing.extents) return;
  const [x0, y0, x1, y1] = drawing.extents;
  const w = Math.max(x1 - x0, 1e-9), h = Math.max(y1 - y0, 1e-9);
  // The toolbar lies over the top of the view: the drawing is fitted below it.
  const dpr = window.devicePixelRatio || 1;
  const toolbarBottom = byId<HTMLDivElement>('toolbar').getBoundingClientRect().bottom - canvas.getBoundingClientRect().top;
  const free = canvas.height - Math.min(canvas.height / 2, Math.max(0, (toolbarBottom + 4) * dpr));
  scale = 0.95 * Math.min(canvas.width / w, free / h);
  originX = (x0 + x1) / 2 - canvas.width / 2 / scale;
  originY = (y0 + y1) / 2 - free / 2 / scale;
  requestDraw();
}

// Where a drawing point shows in the window (client coordinates).
function toClient(x: number, y: number): [number, number] {
  const r = canvas.getBoundingClientRect();
  const dpr = window.devicePixelRatio || 1;
  return [r.left + ((x - originX) * scale) / dpr, r.top + (canvas.height - (y - originY) * scale) / dpr];
}

function toWorld(px: number, py: number): [number, number] {
  const dpr = window.devicePixelRatio || 1;
  return [originX + (px * dpr) / scale, originY + (canvas.height - py * dpr) / scale];
}

// While the view moves (a drag, the wheel), each frame shows the last full
// picture moved and scaled to the new view, which costs the same on any plan;
// the full picture is drawn again once the view has been still for a moment.
const still = document.createElement('canvas');  // the last full picture
let stillView: { scale: number; originX: number; originY: number } | null = null;
let settleTimer = 0;
const kSettleMs = 120;

let drawQueued = false;
let moving = false;
function requestDraw(viewMoved = false): void {
  if (viewMoved && stillView) {
    moving = true;
    window.clearTimeout(settleTimer);
    settleTimer = window.setTimeout(() => {
      moving = false;
      requestDraw();
    }, kSettleMs);
  }
  if (drawQueued) return;
  drawQueued = true;
  requestAnimationFrame(() => {
    drawQueued = false;
    if (moving && stillView) drawMoved(stillView);
    else draw();
  });
}

function drawMoved(v: { scale: number; originX: number; originY: number }): void {
  const started = performance.now();
  const k = scale / v.scale;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  ctx.setTransform(k, 0, 0, k, (v.originX - originX) * scale,
                   canvas.height * (1 - k) - (v.originY - originY) * scale);
  ctx.drawImage(still, 0, 0);
  stats.frames += 1;
  stats.lastFrameMs = performance.now() - started;
}

function layerShown(name: string, layers: Map<string, Layer>): boolean {
  const l = layers.get(name.toUpperCase());
  return !l || (l.on && !l.frozen);
}

function draw(): void {
  const started = performance.now();
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  if (!drawing) return;
  // World to canvas: y grows upwards in the drawing, downwards on screen.
  ctx.setTransform(scale, 0, 0, -scale, -originX * scale, canvas.height + originY * scale);
  ctx.lineWidth = 1 / scale;
  const layers = new Map(drawing.layers.map((l) => [l.name.toUpperCase(), l]));
  const [vx0, vy0] = [originX, originY];
  const [vx1, vy1] = [originX + canvas.width / scale, originY + canvas.height / scale];
  let drawn = 0;
  // Each batch is one cached path in drawing units: one stroke per layer and colour.
  for (const b of paths) {
    if (!layerShown(b.layer, layers)) continue;
    ctx.strokeStyle = b.colour;
    for (const c of b.chunks) {
      if (c.box[0] > vx1 || c.box[2] < vx0 || c.box[1] > vy1 || c.box[3] < vy0) continue;
      if (c.fill) {
        ctx.fillStyle = b.colour;
        ctx.fill(c.fill);
      }
      ctx.stroke(c.path);
      drawn += c.count;
    }
  }
  // Texts large enough to read.
  ctx.textBaseline = 'alphabetic';
  for (const t of drawing.texts) {
    if (t.height * scale < 4 || !layerShown(t.layer, layers)) continue;
    if (t.x < vx0 - 1000 * t.height || t.x > vx1 || t.y < vy0 - t.height || t.y > vy1 + t.height) continue;
    ctx.save();
    ctx.translate(t.x, t.y);
    ctx.rotate(t.rotation);
    ctx.scale(1, -1);
    ctx.font = `${t.height}px sans-serif`;
    ctx.fillStyle = t.colour;
    ctx.fillText(t.text, 0, 0);
    ctx.restore();
    ++drawn;
  }
  // Highlighted entities: drawn again over the rest, dashed.
  if (highlighted.size) {
    ctx.save();
    ctx.strokeStyle = '#ffffff';
    ctx.lineWidth = 2 / scale;
    ctx.setLineDash([6 / scale, 4 / scale]);
    ctx.beginPath();
    for (const b of drawing.batches) {
      if (!b.handles) continue;
      for (let i = 0; i < b.paths.length; ++i) {
        if (!highlighted.has(b.handles[i])) continue;
        const p = b.paths[i];
        ctx.moveTo(p[0], p[1]);
        for (let k = 2; k < p.length; k += 2) ctx.lineTo(p[k], p[k + 1]);
        if (b.closed[i]) ctx.closePath();
      }
    }
    ctx.stroke();
    ctx.restore();
  }
  // Temporary graphics over the drawing.
  for (const v of vectors) {
    if (!v.points || v.points.length === 0) continue;
    ctx.strokeStyle = v.highlighted ? '#ffff00' : '#ff00ff';
    ctx.beginPath();
    ctx.moveTo(v.points[0][0], v.points[0][1]);
    for (const p of v.points.slice(1)) ctx.lineTo(p[0], p[1]);
    if (v.closed) ctx.closePath();
    ctx.stroke();
  }
  stats.drawn = drawn;
  stats.frames += 1;
  stats.fullFrames += 1;
  stats.lastFrameMs = performance.now() - started;
  // Kept for the frames while the view moves.
  if (still.width !== canvas.width || still.height !== canvas.height) {
    still.width = canvas.width;
    still.height = canvas.height;
  }
  const sctx = still.getContext('2d') as CanvasRenderingContext2D;
  sctx.setTransform(1, 0, 0, 1, 0, 0);
  sctx.drawImage(canvas, 0, 0);
  stillView = { scale, originX, originY };
}

// ------------------------------------------------ what follows the cursor

let cursorWorld: [number, number] | null = null;

// The cell of the prompt's grid under `p`, found as the host finds it
// (truncating along each axis), with its diagonals and status text.
function cursorCell(g: Json, p: [number, number]): { diagonals: number[][]; status: string } | null {
  if (!g || g.nX < 1 || g.nY < 1) return null;
  const dot = (a: number[], b: number[]): number => a[0] * b[0] + a[1] * b[1];
  const v = [p[0] - g.origin[0], p[1] - g.origin[1]];
  const axis = (step: number[], other: number[], count: number): number => {
    const o2 = dot(other, other);
    const k = o2 === 0 ? 0 : dot(v, other) / o2;
    const q = [v[0] - other[0] * k, v[1] - other[1] * k];
    if (!(dot(q, step) > 0)) return -1;
    const t = Math.hypot(q[0], q[1]) / Math.hypot(step[0], step[1]);
    return t < count ? Math.floor(t) : -2;
  };
  const i = axis(g.stepX, g.stepY, g.nX), j = axis(g.stepY, g.stepX, g.nY);
  if (i < 0 || j < 0) return null;
  const node = (a: number, b: number): number[] =>
    [g.origin[0] + g.stepX[0] * a + g.stepY[0] * b, g.origin[1] + g.stepX[1] * a + g.stepY[1] * b];
  const value = g.values[i * g.nY + j];
  const status = value === null || value === undefined || value <= -1e20
    ? `Cell(${i + 1},${j + 1}) Value: N` : `Cell(${i + 1},${j + 1}) Value: ${Number(value).toFixed(2)}`;
  return { diagonals: [node(i, j), node(i + 1, j + 1), node(i + 1, j), node(i, j + 1)], status };
}

// The last full picture with what follows the cursor over it: the rubber
// band from a prompt's base point, the cell of its grid under the cursor.
function paintCursor(): void {
  if (moving || !stillView || stillView.scale !== scale || stillView.originX !== originX ||
      stillView.originY !== originY) return;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.drawImage(still, 0, 0);
  if (windowFrom && windowTo) {
    // The selection window being drawn: solid for Window, dashed for Crossing.
    const dpr = window.devicePixelRatio || 1;
    const r = canvas.getBoundingClientRect();
    const [ax, ay] = [(windowFrom[0] - r.left) * dpr, (windowFrom[1] - r.top) * dpr];
    const [bx, by] = [(windowTo[0] - r.left) * dpr, (windowTo[1] - r.top) * dpr];
    const crossing = bx < ax;
    ctx.fillStyle = crossing ? 'rgba(60, 200, 90, 0.15)' : 'rgba(60, 120, 255, 0.15)';
    ctx.strokeStyle = crossing ? '#5fd87a' : '#6fa0ff';
    ctx.setLineDash(crossing ? [6, 4] : []);
    ctx.fillRect(Math.min(ax, bx), Math.min(ay, by), Math.abs(bx - ax), Math.abs(by - ay));
    ctx.strokeRect(Math.min(ax, bx), Math.min(ay, by), Math.abs(bx - ax), Math.abs(by - ay));
    ctx.setLineDash([]);
    return;
  }
  if (!cursorWorld || !pending || pending.type !== 'prompt') return;
  ctx.setTransform(scale, 0, 0, -scale, -originX * scale, canvas.height + originY * scale);
  ctx.lineWidth = 1 / scale;
  const lines: number[][][] = [];
  if (pending.base) lines.push([pending.base, cursorWorld]);
  // Dragged entities: their outline (given relative to the base point) follows the cursor.
  if (pending.dragOutline) {
    const [cx, cy] = cursorWorld;
    const o = pending.dragOutline as number[][];
    for (let k = 1; k < o.length; ++k) lines.push([[o[k - 1][0] + cx, o[k - 1][1] + cy], [o[k][0] + cx, o[k][1] + cy]]);
  }
  const cell = cursorCell(pending.cursorGrid, cursorWorld);
  if (cell) {
    lines.push([cell.diagonals[0], cell.diagonals[1]], [cell.diagonals[2], cell.diagonals[3]]);
    coords.textContent = `${cursorWorld[0].toFixed(3)}, ${cursorWorld[1].toFixed(3)}  ${cell.status}`;
  }
  ctx.strokeStyle = '#ffffff';
  ctx.beginPath();
  for (const [a, b] of lines) {
    ctx.moveTo(a[0], a[1]);
    ctx.lineTo(b[0], b[1]);
  }
  ctx.stroke();
}

// The layer list: a layer's check box turns it on or off, its snowflake
// freezes or thaws it, its swatch gives it a colour. Each change is made in
// the drawing by the LAYER command (so it is saved and can be undone), which
// needs the command prompt: while a command runs they wait.
function showLayers(): void {
  layerList.replaceChildren();
  if (!drawing) return;
  for (const l of drawing.layers) {
    const li = document.createElement('li');
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.checked = l.on;
    box.title = l.on ? 'on: click to turn it off' : 'off: click to turn it on';
    box.dataset.layer = l.name;
    box.addEventListener('change', () => layerCommand([box.checked ? 'ON' : 'OFF', l.name]));
    const freeze = document.createElement('button');
    freeze.type = 'button';
    freeze.className = l.frozen ? 'freeze on' : 'freeze';
    freeze.textContent = '\u2744';
    freeze.title = l.frozen ? 'frozen: click to thaw' : 'thawed: click to freeze';
    freeze.dataset.freeze = l.name;
    freeze.addEventListener('click', () => layerCommand([l.frozen ? 'Thaw' : 'Freeze', l.name]));
    const swatch = document.createElement('span');
    swatch.className = 'swatch';
    swatch.style.background = l.colour;
    swatch.title = `colour ${l.index}: click to change it`;
    swatch.dataset.colour = l.name;
    swatch.addEventListener('click', () => {
      if (!atCommandPrompt()) return;
      void pickColour(l.index, false).then((c) => {
        if (c !== null && c !== l.index) layerCommand(['Color', String(c), l.name]);
      });
    });
    const name = document.createElement('span');
    name.textContent = l.name;
    if (l.frozen || !l.on) name.className = 'frozen';
    li.append(box, freeze, swatch, name);
    layerList.append(li);
  }
  enableLayerControls();
}

function atCommandPrompt(): boolean {
  return pending !== null && pending.type === 'command';
}

function enableLayerControls(): void {
  const ready = atCommandPrompt();
  layerList.querySelectorAll<HTMLInputElement | HTMLButtonElement>('input, button').forEach((c) => { c.disabled = !ready; });
}

// LAYER with one option and its answers, then Enter to end it.
function layerCommand(answers: string[]): void {
  if (!atCommandPrompt()) {
    showLayers();
    return;
  }
  layerList.querySelectorAll<HTMLInputElement | HTMLButtonElement>('input, button').forEach((c) => { c.disabled = true; });
  for (const line of ['LAYER', ...answers, '']) answerLine(line);
}

async function loadDrawing(version: number): Promise<void> {
  const t0 = performance.now();
  const res = await api('/api/drawing');
  if (!res.ok) return;
  const tHeaders = performance.now();
  const first = drawing === null;
  const next = (await res.json()) as Drawing | null;
  if (!next) return;
  const t1 = performance.now();
  drawing = next;
  paths = cachePaths(next);
  stats.count = next.count;
  stats.loadMs = { started: t0, headers: tHeaders - t0, fetchAndParse: t1 - t0, cache: performance.now() - t1, sinceStart: performance.now() };
  stats.drawingVersion = Math.max(stats.drawingVersion, version);
  showLayers();
  // The page keeps its own view while the person pans and zooms; when a
  // command sets the host's view (ZOOM, a command that zooms to its work),
  // the page follows.
  const view = JSON.stringify(next.view);
  if (first) zoomExtents();
  else if (next.view && view !== hostView) showView(next.view);
  hostView = view;
  requestDraw();
}

// The mouse on the plan. The wheel zooms about the cursor; dragging pans,
// except at "Select objects:" where a drag with the left button draws a
// selection window (left to right: Window, what lies wholly inside; right to
// left: Crossing, what it touches too), answered as the host's own keyword and
// two corners. The middle button always pans. A click answers a prompt that
// takes a point, or picks at it.
let dragFrom: [number, number] | null = null;  // client point where the button went down
let dragged = false;
let panning = false;
let windowFrom: [number, number] | null = null;  // client point a selection window starts at
let windowTo: [number, number] | null = null;

function atSelection(): boolean {
  return pending !== null && pending.type === 'prompt' && pending.kind === 'selection';
}

function clientToWorld(e: MouseEvent): [number, number] {
  const r = canvas.getBoundingClientRect();
  return toWorld(e.clientX - r.left, e.clientY - r.top);
}

function pointText(p: [number, number]): string {
  return `${p[0].toFixed(6)},${p[1].toFixed(6)}`;
}

canvas.addEventListener('mousedown', (e) => {
  if (e.button === 1) e.preventDefault();
  if (e.button !== 0 && e.button !== 1) return;
  dragFrom = [e.clientX, e.clientY];
  dragged = false;
  panning = e.button === 1 || !atSelection();
  windowFrom = panning ? null : [e.clientX, e.clientY];
  windowTo = null;
});
window.addEventListener('mouseup', (e) => {
  if (windowFrom && windowTo && dragged) {
    const r = canvas.getBoundingClientRect();
    const a = toWorld(windowFrom[0] - r.left, windowFrom[1] - r.top);
    const b = toWorld(e.clientX - r.left, e.clientY - r.top);
    answerLine(windowTo[0] >= windowFrom[0] ? 'Window' : 'Crossing');
    answerLine(pointText(a));
    answerLine(pointText(b));
  }
  dragFrom = null;
  windowFrom = null;
  windowTo = null;
  requestAnimationFrame(paintCursor);
});
canvas.addEventListener('mousemove', (e) => {
  const [x, y] = clientToWorld(e);
  coords.textContent = `${x.toFixed(3)}, ${y.toFixed(3)}`;
  cursorWorld = [x, y];
  if (!dragFrom) {
    if (pending && (pending.base || pending.cursorGrid || pending.dragOutline)) requestAnimationFrame(paintCursor);
    return;
  }
  const dx = e.clientX - dragFrom[0], dy = e.clientY - dragFrom[1];
  if (!dragged && Math.hypot(dx, dy) < 4) return;
  dragged = true;
  if (windowFrom) {
    windowTo = [e.clientX, e.clientY];
    requestAnimationFrame(paintCursor);
    return;
  }
  const dpr = window.devicePixelRatio || 1;
  originX -= (dx * dpr) / scale;
  originY += (dy * dpr) / scale;
  dragFrom = [e.clientX, e.clientY];
  requestDraw(true);
});
canvas.addEventListener('wheel', (e) => {
  e.preventDefault();
  const r = canvas.getBoundingClientRect();
  const [x, y] = toWorld(e.clientX - r.left, e.clientY - r.top);
  const factor = Math.pow(1.0015, -e.deltaY);
  scale *= factor;
  const dpr = window.devicePixelRatio || 1;
  originX = x - ((e.clientX - r.left) * dpr) / scale;
  originY = y - (canvas.height - (e.clientY - r.top) * dpr) / scale;
  requestDraw(true);
}, { passive: false });
canvas.addEventListener('click', (e) => {
  if (dragged || !pending || e.button !== 0) return;
  const kind = pending.kind as string | undefined;
  if (pending.type !== 'prompt' || !kind || !['point', 'corner', 'distance', 'angle', 'entity', 'selection', 'drag'].includes(kind)) return;
  answerLine(pointText(clientToWorld(e)));
});
// A right click is Enter, as at the host's drawing window: it ends a
// polygon, a selection or a list of points.
canvas.addEventListener('contextmenu', (e) => {
  e.preventDefault();
  if (pending && pending.type === 'prompt') answerLine('');
});
byId<HTMLButtonElement>('zoom-extents').addEventListener('click', zoomExtents);
byId<HTMLButtonElement>('undo').addEventListener('click', () => { void runCommand('U'); });
byId<HTMLButtonElement>('redo').addEventListener('click', () => { void runCommand('REDO'); });
// Esc while a command works without asking anything is the break key.
window.addEventListener('keydown', (e) => {
  if (e.key === 'Escape' && !pending) void api('/api/break', {});
});
window.addEventListener('resize', resize);

// ---------------------------------------------------------- the command line

let pending: Json | null = null;  // the interaction waiting for an answer
const typed: string[] = [];
let typedAt = 0;

function appendHistory(text: string): void {
  historyBox.textContent = (historyBox.textContent + text).slice(-200000);
  historyBox.scrollTop = historyBox.scrollHeight;
}

// Answers go one at a time, each to a fresh interaction: a dialog shows
// itself again after every event, so a field left and a button clicked at
// once become two answers, the second sent when the dialog is back.
let answering: Promise<void> = Promise.resolve();
let lastAnswered = 0;

// The next interaction not answered yet, once there is one; null when it is
// of another kind than `accepts` takes (the answer no longer applies, as
// when a dialog has closed) or none comes within a minute.
async function nextPending(accepts: (p: Json) => boolean): Promise<Json | null> {
  for (const until = performance.now() + 60000; performance.now() < until;) {
    if (pending && pending.interaction !== lastAnswered) return accepts(pending) ? pending : null;
    await new Promise((r) => setTimeout(r, 15));
  }
  return null;
}

function answer(body: Json, accepts: (p: Json) => boolean): void {
  answering = answering.then(async () => {
    const p = await nextPending(accepts);
    if (!p) return;
    lastAnswered = p.interaction;
    const res = await api('/api/answer', { interaction: p.interaction, ...body });
    if (!res.ok && res.status !== 409) appendHistory(`\n(the answer was refused: ${res.status})\n`);
  });
}

function answerLine(line: string): void {
  answer({ line }, (p) => p.type !== 'dialog');
}

// The keywords of a prompt as buttons: the name before any ",alias".
function keywordNames(list: string): string[] {
  return list.split(/\s+/).filter((k) => k.length > 0).map((k) => k.split(',')[0]);
}

let buttonDown = false;
let showAfterClick = false;
let shownDialog = 0;  // the id of the dialog on screen, 0 when none
window.addEventListener('mousedown', () => { buttonDown = true; }, true);
window.addEventListener('mouseup', () => {
  buttonDown = false;
  if (showAfterClick) {
    showAfterClick = false;
    setTimeout(() => { if (pending && pending.type === 'dialog') showDialog(pending); }, 0);
  }
}, true);

// A message box that refuses a dialog field's value (a number out of its
// range) is shown beside that field instead, and answered at once.
const fieldErrors = new Map<number, string>();  // dialog control id -> why its value was refused

function fieldOnScreen(id: number): HTMLElement | null {
  return modal.querySelector<HTMLElement>(`[data-control="${id}"]`);
}

function showFieldError(field: HTMLElement, text: string): void {
  field.setAttribute('aria-invalid', 'true');
  let note = field.nextElementSibling as HTMLElement | null;
  if (!note || !note.classList.contains('field-error')) {
    note = document.createElement('span');
    note.className = 'field-error';
    note.setAttribute('role', 'alert');
    field.after(note);
  }
  note.textContent = text;
}

function showPending(): void {
  keywordsBox.replaceChildren();
  enableLayerControls();
  const fieldRefused = pending !== null && pending.type === 'messageBox' && pending.control > 0 &&
    shownDialog !== 0 && fieldOnScreen(pending.control) !== null;
  // A dialog stays on screen between its events (until the next interaction
  // is known), while a click on it is under way, and while a refusal of one
  // of its fields is answered.
  const keepDialog = shownDialog !== 0 &&
    (!pending || fieldRefused || (buttonDown && pending.type === 'dialog' && shownDialog === pending.id));
  if (!keepDialog) {
    modal.hidden = true;
    modal.replaceChildren();
    shownDialog = 0;
  }
  stats.pending = pending ? String(pending.type) : '';
  requestAnimationFrame(paintCursor);
  if (!pending) {
    promptText.textContent = '';
    input.disabled = true;
    return;
  }
  input.disabled = false;
  switch (pending.type) {
    case 'command':
    case 'prompt':
      promptText.textContent = String(pending.text ?? '').replace(/^\n+/, '');
      for (const k of keywordNames(pending.keywords ?? '')) {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = k;
        b.addEventListener('click', () => answerLine(k));
        keywordsBox.append(b);
      }
      input.focus();
      break;
    case 'messageBox':
      if (fieldRefused) {
        fieldErrors.set(pending.control, pending.text);
        showFieldError(fieldOnScreen(pending.control) as HTMLElement, pending.text);
        answerLine(pending.buttons[0].caption);
      } else {
        showMessageBox(pending);
      }
      break;
    case 'dialog':
      // The same dialog again while a button is held down: shown once the
      // click is done, so the click lands on the button it began on.
      if (buttonDown && shownDialog === pending.id) {
        showAfterClick = true;
        modal.hidden = false;
      } else {
        showDialog(pending);
      }
      break;
    case 'fileDialog': void showFileDialog(pending); break;
    case 'colourDialog': {
      promptText.textContent = `Colour index (1-255) [${pending.colour}]: `;
      const asked = pending.interaction;
      void pickColour(pending.colour, pending.allowByLayer).then((c) => {
        if (pending && pending.interaction === asked) answerLine(c === null ? '*cancel*' : String(c));
      });
      break;
    }
    default:
      promptText.textContent = '';
  }
}

input.addEventListener('keydown', (e) => {
  if (e.key === 'Enter') {
    const line = input.value;
    if (line.trim()) typed.push(line);
    typedAt = typed.length;
    input.value = '';
    answerLine(line);
  } else if (e.key === 'Tab') {
    e.preventDefault();
    if (atCommandPrompt()) completeCommand();
  } else if (e.key === 'Escape') {
    input.value = '';
    answerLine('*cancel*');
  } else if (e.key === 'ArrowUp' && typedAt > 0) {
    input.value = typed[--typedAt];
    e.preventDefault();
  } else if (e.key === 'ArrowDown' && typedAt < typed.length) {
    ++typedAt;
    input.value = typed[typedAt] ?? '';
    e.preventDefault();
  }
});

// -------------------------------------------------------------------- boxes

function box(title: string): HTMLDivElement {
  const b = document.createElement('div');
  b.className = 'box';
  b.setAttribute('role', 'dialog');
  const h = document.createElement('h3');
  h.textContent = title;
  b.append(h);
  modal.replaceChildren(b);
  modal.hidden = false;
  return b;
}

function button(caption: string, onClick: () => void, tooltip = ''): HTMLButtonElement {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = caption;
  if (tooltip) b.title = tooltip;
  b.addEventListener('click', onClick);
  return b;
}

function showMessageBox(m: Json): void {
  const b = box(m.caption || 'Vestrel');
  const text = document.createElement('div');
  text.className = 'message';
  text.textContent = m.text;
  const row = document.createElement('div');
  row.className = 'buttons';
  for (const c of m.buttons) row.append(button(c.caption, () => answerLine(c.caption)));
  b.append(text, row);
}

async function showFileDialog(f: Json): Promise<void> {
  promptText.textContent = `${f.title || (f.open ? 'Open' : 'Save')} (a path in the served folder): `;
  const b = box(f.title || (f.open ? 'Open' : 'Save'));
  const list = document.createElement('div');
  const name = document.createElement('input');
  name.type = 'text';
  name.value = f.fileName || '';
  let dir = String(f.folder || '');
  const row = document.createElement('div');
  row.className = 'buttons';
  // A name is taken in the folder shown; an absolute path as it is.
  row.append(button(f.open ? 'Open' : 'Save', () => answerLine(name.value.startsWith('/') ? name.value
                                                                 : (dir ? dir + '/' : '') + name.value)),
             button('Cancel', () => answerLine('*cancel*')));
  b.append(list, name, row);
  const listDir = async (): Promise<void> => {
    const res = await api(`/api/files?dir=${encodeURIComponent(dir)}`);
    list.replaceChildren();
    if (!res.ok) return;
    const j = await res.json();
    const here = document.createElement('div');
    here.textContent = `/${dir}`;
    list.append(here);
    if (dir) list.append(button('..', () => { dir = dir.split('/').slice(0, -1).join('/'); void listDir(); }));
    for (const d of j.folders) list.append(button(`${d}/`, () => { dir = dir ? `${dir}/${d}` : d; void listDir(); }));
    for (const file of j.files) list.append(button(file, () => { name.value = file; }));
  };
  await listDir();
}

// A caption as shown: the '&' before an access key dropped ("&&" is one '&').
function shown(caption: string): string {
  return caption.replace(/&(.)/g, '$1');
}

// A dialog from its model: tabs, then each visible control.
function showDialog(d: Json): void {
  const b = box(d.title);
  shownDialog = d.id;
  const send = (event: Json): void => answer({ event }, (p) => p.type === 'dialog' && p.id === d.id);
  if (d.tabs && d.tabs.length) {
    const tabs = document.createElement('div');
    tabs.className = 'tabs';
    d.tabs.forEach((t: string, i: number) => {
      const tb = button(shown(t), () => send({ kind: 'tab', tab: i }));
      if (i === d.activeTab) tb.className = 'active';
      tabs.append(tb);
    });
    b.append(tabs);
  }
  const buttons = document.createElement('div');
  buttons.className = 'buttons';
  let group = '';
  for (const c of d.controls) {
    if (!c.visible) continue;
    if (c.group && c.group !== group) {
      group = c.group;
      const g = document.createElement('div');
      g.className = 'group';
      g.textContent = group;
      b.append(g);
    }
    const row = document.createElement('div');
    row.className = 'control';
    if (c.tooltip) row.title = c.tooltip;
    const caption = document.createElement('label');
    caption.className = 'caption';
    caption.textContent = shown(c.label);
    switch (c.kind) {
      case 'button': {
        const role = c.role === 'ok' ? 'ok' : c.role === 'cancel' ? 'cancel' : '';
        const bt = button(shown(c.label), () => send(role ? { kind: role } : { kind: 'press', control: c.id }),
                          c.tooltip);
        bt.disabled = !c.enabled;
        (role ? buttons : row).append(bt);
        if (role) continue;
        break;
      }
      case 'group box':
        continue;
      case 'check box': {
        const cb = document.createElement('input');
        cb.type = 'checkbox';
        cb.checked = c.checked;
        cb.disabled = !c.enabled;
        cb.addEventListener('change', () => send({ kind: cb.checked ? 'check' : 'uncheck', control: c.id }));
        row.append(cb, caption);
        break;
      }
      case 'radio group': {
        const set = document.createElement('div');
        set.setAttribute('role', 'radiogroup');
        set.setAttribute('aria-label', c.label);
        c.items.forEach((item: string, i: number) => {
          const l = document.createElement('label');
          const r = document.createElement('input');
          r.type = 'radio';
          r.name = `radio-${c.id}`;
          r.checked = c.selected.includes(i);
          r.disabled = !c.enabled;
          r.addEventListener('change', () => send({ kind: 'choose', control: c.id, items: [i] }));
          l.append(r, ` ${item}`);
          set.append(l);
        });
        row.append(caption, set);
        break;
      }
      case 'list':
      case 'swatch list':
        if (c.checkBoxes) {
          // Rows with check boxes: each tick is its own event.
          const set = document.createElement('div');
          set.className = 'checklist';
          set.setAttribute('aria-label', c.label);
          c.items.forEach((item: string, i: number) => {
            const l = document.createElement('label');
            const cb = document.createElement('input');
            cb.type = 'checkbox';
            cb.checked = c.checkedItems.includes(i);
            cb.disabled = !c.enabled;
            cb.addEventListener('change', () => send({ kind: cb.checked ? 'check' : 'uncheck', control: c.id, items: [i] }));
            l.append(cb, ` ${item}`);
            set.append(l);
          });
          row.append(caption, set);
          break;
        }
      // falls through: a plain list is a list box
      case 'drop-down list': {
        const sel = document.createElement('select');
        sel.disabled = !c.enabled;
        sel.setAttribute('aria-label', c.label);
        if (c.kind !== 'drop-down list') {
          sel.size = Math.max(2, Math.min(8, c.items.length));
          sel.multiple = c.multiSelect;
        }
        c.items.forEach((item: string, i: number) => {
          const o = document.createElement('option');
          o.value = String(i);
          o.textContent = item;
          o.selected = c.selected.includes(i);
          if (c.kind === 'swatch list' && c.colours[i] !== undefined) {
            o.style.borderLeft = `14px solid ${palette[c.colours[i]] ?? '#888'}`;
          }
          o.addEventListener('dblclick', () => send({ kind: 'double', control: c.id, items: [i] }));
          sel.append(o);
        });
        sel.addEventListener('change', () => send({ kind: 'select', control: c.id,
                                                    items: Array.from(sel.selectedOptions, (o) => Number(o.value)) }));
        row.append(caption, sel);
        if (c.kind === 'drop-down list' && c.editable) {
          // Text may be typed as well as chosen.
          const field = document.createElement('input');
          field.type = 'text';
          field.value = c.text;
          field.disabled = !c.enabled;
          field.setAttribute('aria-label', `${c.label} (typed)`);
          field.addEventListener('change', () => send({ kind: 'set', control: c.id, text: field.value }));
          row.append(field);
        }
        break;
      }
      case 'list view': {
        const table = document.createElement('table');
        table.className = 'list-view';
        table.setAttribute('aria-label', c.label);
        const head = document.createElement('tr');
        for (const col of c.columns) {
          const th = document.createElement('th');
          th.textContent = col;
          head.append(th);
        }
        table.append(head);
        c.rows.forEach((cells: string[], i: number) => {
          const tr = document.createElement('tr');
          if (c.selected.includes(i)) tr.className = 'selected';
          for (const cell of cells) {
            const td = document.createElement('td');
            td.textContent = cell;
            tr.append(td);
          }
          if (c.enabled) {
            tr.addEventListener('click', () => send({ kind: 'select', control: c.id, items: [i] }));
            tr.addEventListener('dblclick', () => send({ kind: 'double', control: c.id, items: [i] }));
          }
          table.append(tr);
        });
        row.append(caption, table);
        break;
      }
      case 'multi-line text': {
        const area = document.createElement('textarea');
        area.value = c.text;
        area.readOnly = c.readOnly || !c.enabled;
        area.rows = Math.min(12, Math.max(3, c.text.split('\n').length));
        area.setAttribute('aria-label', c.label);
        area.addEventListener('change', () => send({ kind: 'set', control: c.id, text: area.value }));
        row.append(caption, area);
        break;
      }
      case 'edit':
      case 'number':
      case 'angle':
      case 'integer': {
        const field = document.createElement('input');
        field.type = 'text';
        field.value = c.text;
        field.disabled = !c.enabled;
        field.readOnly = c.readOnly;
        field.setAttribute('aria-label', c.label);
        field.dataset.control = String(c.id);
        field.addEventListener('change', () => {
          fieldErrors.delete(c.id);
          send({ kind: 'set', control: c.id, text: field.value });
        });
        row.append(caption, field);
        const refused = fieldErrors.get(c.id);
        if (refused !== undefined) {
          // The refused value is selected, ready to be typed over.
          showFieldError(field, refused);
          setTimeout(() => {
            field.focus();
            field.select();
          }, 0);
        }
        break;
      }
      default: {
        caption.textContent = shown(c.label || c.text);
        if (c.text && c.label && c.text !== c.label) caption.textContent = `${shown(c.label)} ${c.text}`;
        if (c.clickable) caption.addEventListener('click', () => send({ kind: 'press', control: c.id }));
        row.append(caption);
      }
    }
    b.append(row);
  }
  if (!buttons.children.length) buttons.append(button('OK', () => send({ kind: 'ok' })),
                                               button('Cancel', () => send({ kind: 'cancel' })));
  b.append(buttons);
}

byId<HTMLButtonElement>('progress-cancel').addEventListener('click', () => { void api('/api/break', {}); });

function showProgress(p: Json): void {
  progressBox.hidden = !p.active;
  byId<HTMLDivElement>('progress-caption').textContent = [p.caption, ...(p.lines ?? [])].join('\n');
  const bar = byId<HTMLProgressElement>('progress-bar');
  bar.max = Math.max(1, p.upper - p.lower);
  bar.value = p.position - p.lower;
  byId<HTMLButtonElement>('progress-cancel').hidden = !p.cancellable;
}

// ---------------------------------------------------------------- the menus

let menus: Json[] = [];
let commandNames: string[] = [];  // what Tab completes at the command prompt

async function loadMenus(): Promise<void> {
  const res = await api('/api/menu');
  if (!res.ok) return;
  const m = await res.json();
  menus = m?.bar ?? [];
  commandNames = m?.commands ?? [];
  showMenus();
}

// Tab at the command prompt completes a command name, as at the console:
// one match is filled in; several fill in what they share and are listed.
function completeCommand(): void {
  const typedText = input.value.trim();
  if (!typedText || typedText.includes(' ')) return;
  const upper = typedText.toUpperCase();
  const matches = commandNames.filter((n) => n.toUpperCase().startsWith(upper)).sort();
  if (matches.length === 0) return;
  let shared = matches[0];
  for (const m of matches) {
    let k = 0;
    while (k < shared.length && k < m.length && shared[k].toUpperCase() === m[k].toUpperCase()) ++k;
    shared = shared.slice(0, k);
  }
  input.value = matches.length === 1 ? matches[0] : (shared.length > typedText.length ? shared : typedText);
  if (matches.length > 1) appendHistory(`\n${matches.join('  ')}\n`);
}

function closeMenus(): void {
  menuBar.querySelectorAll<HTMLElement>('.menu').forEach((m) => {
    m.classList.remove('open');
    (m.querySelector('.menu-items') as HTMLElement).hidden = true;
  });
}

function menuItems(items: Json[]): HTMLDivElement {
  const list = document.createElement('div');
  list.className = 'menu-items';
  list.setAttribute('role', 'menu');
  for (const item of items) {
    if (item.kind === 'separator') {
      list.append(document.createElement('hr'));
    } else if (item.kind === 'submenu') {
      const sub = document.createElement('div');
      sub.className = 'submenu';
      const label = document.createElement('button');
      label.type = 'button';
      label.textContent = `${item.caption} \u25b8`;
      sub.append(label, menuItems(item.items));
      list.append(sub);
    } else {
      const b = button(item.caption, () => {
        closeMenus();
        void runCommand(item.command);
      }, item.help);
      b.setAttribute('role', 'menuitem');
      b.dataset.command = item.command;
      list.append(b);
    }
  }
  return list;
}

function showMenus(): void {
  menuBar.replaceChildren();
  for (const m of menus) {
    const wrap = document.createElement('div');
    wrap.className = 'menu';
    const list = menuItems(m.items);
    list.hidden = true;
    const title = button(m.name, () => {
      const open = !wrap.classList.contains('open');
      closeMenus();
      if (open) {
        wrap.classList.add('open');
        list.hidden = false;
      }
    });
    title.dataset.menu = m.name;
    wrap.append(title, list);
    menuBar.append(wrap);
  }
}
document.addEventListener('click', (e) => {
  if (!menuBar.contains(e.target as Node)) closeMenus();
});

// A menu item runs its command as the host's menu macros do: a command
// waiting at a prompt is cancelled first (dialogs and message boxes cover
// the menus while they are open).
async function runCommand(line: string): Promise<void> {
  for (let tries = 0; tries < 10 && pending && pending.type === 'prompt'; ++tries) {
    answerLine('*cancel*');
    await answering;
    await nextPending(() => true);
  }
  if (atCommandPrompt()) answerLine(line);
}

// ---------------------------------------------------------- the colour picker

let palette: string[] = [];

async function loadPalette(): Promise<void> {
  const res = await api('/api/palette');
  if (res.ok) palette = await res.json();
}

// The colour dialog: the 255 colours of the index, the index typed or
// clicked (a double click chooses at once), ByLayer and ByBlock when allowed.
// Answers the index chosen, or null when cancelled.
function pickColour(current: number, allowByLayer: boolean): Promise<number | null> {
  return new Promise((resolve) => {
    const b = box('Select Color');
    b.classList.add('colour-picker');
    const finish = (value: number | null): void => {
      modal.hidden = true;
      modal.replaceChildren();
      resolve(value);
    };
    const field = document.createElement('input');
    field.type = 'text';
    field.value = String(current);
    field.setAttribute('aria-label', 'Colour index');
    const grid = document.createElement('div');
    grid.className = 'palette';
    const swatches: HTMLButtonElement[] = [];
    const mark = (index: number): void => {
      for (const s of swatches) s.classList.toggle('chosen', Number(s.dataset.index) === index);
    };
    for (let i = 1; i <= 255; ++i) {
      const sw = document.createElement('button');
      sw.type = 'button';
      sw.style.background = palette[i] ?? '#888';
      sw.title = String(i);
      sw.dataset.index = String(i);
      sw.addEventListener('click', () => {
        field.value = String(i);
        mark(i);
      });
      sw.addEventListener('dblclick', () => finish(i));
      swatches.push(sw);
      grid.append(sw);
    }
    mark(current);
    const row = document.createElement('div');
    row.className = 'buttons';
    if (allowByLayer) row.append(button('ByLayer', () => finish(256)), button('ByBlock', () => finish(0)));
    row.append(button('OK', () => {
      const v = Number(field.value.trim());
      const [lo, hi] = allowByLayer ? [0, 256] : [1, 255];
      if (!Number.isInteger(v) || v < lo || v > hi) showFieldError(field, `Requires a colour index from ${lo} to ${hi}.`);
      else finish(v);
    }), button('Cancel', () => finish(null)));
    field.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') (row.querySelector('button:nth-last-child(2)') as HTMLButtonElement).click();
      if (e.key === 'Escape') finish(null);
    });
    const fieldRow = document.createElement('div');
    fieldRow.className = 'control';
    fieldRow.append(field);
    b.append(grid, fieldRow, row);
    field.focus();
  });
}

// ------------------------------------------------------------ the event stream

const events = new EventSource(`/api/events?token=${encodeURIComponent(token)}`);
events.onmessage = (m: MessageEvent) => {
  const e = JSON.parse(m.data);
  switch (e.type) {
    case 'print': appendHistory(e.text); break;
    case 'interaction': pending = e.request; showPending(); break;
    case 'settled':
      if (pending && pending.interaction === e.interaction) { pending = null; showPending(); }
      break;
    case 'drawing': void loadDrawing(e.version); break;
    case 'menu': void loadMenus(); break;
    case 'dialogClosed': fieldErrors.clear(); break;
    case 'progress': showProgress(e); break;
    case 'vectors': vectors.push(e); requestDraw(); break;
    case 'redraw': vectors = []; requestDraw(); break;
    case 'highlight':
      for (const h of e.handles as string[]) {
        if (e.on) highlighted.add(h.toUpperCase());
        else highlighted.delete(h.toUpperCase());
      }
      requestDraw();
      break;
    default: break;
  }
};
events.onerror = () => {
  if (events.readyState === EventSource.CLOSED) appendHistory('\n(the server has gone)\n');
};

resize();
showPending();
void loadMenus();
void loadPalette();
// A page opened late may find the start of the event log dropped: it asks
// for the drawing and the waiting interaction itself.
void loadDrawing(0);
void api('/api/pending').then(async (res) => {
  if (!res.ok) return;
  const p = await res.json();
  if (p && !pending) {
    pending = p;
    showPending();
  }
});
