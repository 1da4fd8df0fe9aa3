'use strict';
// Runs the two CAD scripts of one case against recording stand-ins of the
// CAD program's objects and calls, and checks that both draw the same
// segments into the same layers, and those that the case expects.
//   node cadcheck.js object.qs version3.qs [expected.json]
// Prints what was recorded as JSON; exits 1 on any failure.
const fs = require('fs');
const vm = require('vm');

function fail(msg) {
  throw new Error(msg);
}

function num(v, what) {
  if (typeof v !== 'number' || !Number.isFinite(v)) fail(`${what}: not a number: ${v}`);
}

function argc(args, n, what) {
  if (args.length !== n) fail(`${what}: ${args.length} arguments, ${n} expected`);
}

// A drawing: layers in creation order, segments and texts by layer.
function newRecording() {
  return { order: [], layers: {}, texts: [], current: null };
}

function addlayer(rec, name) {
  if (typeof name !== 'string') fail(`layer name is not a text: ${name}`);
  if (rec.layers[name]) fail(`layer ${name} added twice`);
  rec.order.push(name);
  rec.layers[name] = [];
}

function uselayer(rec, name) {
  if (!rec.layers[name]) fail(`unknown layer: ${name}`);
  rec.current = name;
}

function objectDialect(rec) {
  class Pen {
    constructor(...a) {
      argc(a, 3, 'Pen');
      a.forEach((v) => num(v, 'Pen'));
    }
  }
  class Vector {
    constructor(...a) {
      argc(a, 2, 'Vector');
      a.forEach((v) => num(v, 'Vector'));
      [this.x, this.y] = a;
    }
  }
  class View {}
  class Document {
    addLayer(...a) {
      argc(a, 2, 'addLayer');
      if (!(a[1] instanceof Pen)) fail(`addLayer ${a[0]}: no pen`);
      addlayer(rec, a[0]);
    }
    setActiveLayer(...a) {
      argc(a, 1, 'setActiveLayer');
      uselayer(rec, a[0]);
    }
    addEntity(...a) {
      argc(a, 1, 'addEntity');
      if (rec.current === null) fail('addEntity before any layer');
      const e = a[0];
      if (e instanceof Line) rec.layers[rec.current].push([e.a.x, e.a.y, e.b.x, e.b.y]);
      else if (e instanceof Text) rec.texts.push([rec.current, e.text]);
      else fail(`addEntity of ${e}`);
    }
  }
  class Line {
    constructor(...a) {
      argc(a, 3, 'Line');
      if (!(a[0] instanceof Document)) fail('Line without its document');
      if (!(a[1] instanceof Vector) || !(a[2] instanceof Vector)) fail('Line without two points');
      [, this.a, this.b] = a;
    }
  }
  class Text {
    constructor(...a) {
      argc(a, 10, 'Text');
      if (!(a[0] instanceof Document)) fail('Text without its document');
      if (typeof a[1] !== 'string' || typeof a[2] !== 'string') fail('Text: text and font');
      a.slice(3, 8).forEach((v) => num(v, 'Text'));
      if (a[8] !== 'Top' || a[9] !== 'Left') fail('Text alignment');
      this.text = a[1];
    }
  }
  return { Pen, Vector, View, Document, Line, Text };
}

function version3Dialect(rec) {
  const RLineweight = Object.freeze({ Weight025: { weight: 25 } });
  const RS = Object.freeze({ VAlignTop: { valign: 'top' }, HAlignLeft: { halign: 'left' } });
  return {
    RLineweight,
    RS,
    addLayer(...a) {
      argc(a, 4, 'addLayer');
      if (typeof a[1] !== 'string' || a[2] !== 'CONTINUOUS') fail(`addLayer ${a[0]}: colour, type`);
      if (a[3] !== RLineweight.Weight025) fail(`addLayer ${a[0]}: weight`);
      addlayer(rec, a[0]);
    },
    setCurrentLayer(...a) {
      argc(a, 1, 'setCurrentLayer');
      uselayer(rec, a[0]);
    },
    addLine(...a) {
      argc(a, 4, 'addLine');
      a.forEach((v) => num(v, 'addLine'));
      if (rec.current === null) fail('addLine before any layer');
      rec.layers[rec.current].push(a);
    },
    addSimpleText(...a) {
      argc(a, 10, 'addSimpleText');
      if (typeof a[0] !== 'string') fail('addSimpleText: text');
      a.slice(1, 5).forEach((v) => num(v, 'addSimpleText'));
      if (a[5] !== 'standard' || a[6] !== RS.VAlignTop || a[7] !== RS.HAlignLeft) fail('addSimpleText: style');
      if (a[8] !== false || a[9] !== false) fail('addSimpleText: flags');
      if (rec.current === null) fail('addSimpleText before any layer');
      rec.texts.push([rec.current, a[0]]);
    },
  };
}

function run(path, dialect) {
  const rec = newRecording();
  const code = fs.readFileSync(path, 'latin1');
  const script = new vm.Script(code, { filename: path });
  const context = vm.createContext(dialect(rec));
  script.runInContext(context, { timeout: 5000 });
  if (dialect === objectDialect) {
    if (typeof context.main !== 'function') fail(`${path}: no main()`);
    vm.runInContext('main()', context, { timeout: 5000 });
  }
  return rec;
}

function sameSegments(a, b, what) {
  if (a.length !== b.length) fail(`${what}: ${a.length} segments against ${b.length}`);
  a.forEach((s, i) => {
    for (let k = 0; k < 4; k++) {
      if (Math.abs(s[k] - b[i][k]) > 1e-9) fail(`${what}: segment ${i + 1} ${s} against ${b[i]}`);
    }
  });
}

function sameDrawing(a, b, what) {
  const la = Object.keys(a.layers).sort();
  const lb = Object.keys(b.layers).sort();
  if (JSON.stringify(la) !== JSON.stringify(lb)) fail(`${what}: layers ${la} against ${lb}`);
  for (const name of la) sameSegments(a.layers[name], b.layers[name], `${what}, layer ${name}`);
}

function main() {
  const [objpath, v3path, expectpath] = process.argv.slice(2);
  if (!objpath || !v3path) fail('usage: node cadcheck.js object.qs version3.qs [expected.json]');
  const obj = run(objpath, objectDialect);
  const v3 = run(v3path, version3Dialect);
  sameDrawing(obj, v3, 'object against version 3');
  if (obj.texts.length !== 1 || v3.texts.length !== 1) fail('one signature text expected');
  if (obj.texts[0][0] !== 'signature' || v3.texts[0][0] !== 'signature') fail('signature layer');
  if (obj.texts[0][1] !== v3.texts[0][1]) fail('the two signatures differ');
  if (expectpath) {
    const expected = JSON.parse(fs.readFileSync(expectpath, 'utf8'));
    const layers = Object.assign({ signature: [] }, expected.layers);
    sameDrawing(obj, { layers }, 'script against the line tables');
  }
  process.stdout.write(
    JSON.stringify({ layers: obj.layers, order: obj.order, v3order: v3.order, signature: obj.texts[0][1] }, null, 1) + '\n'
  );
}

try {
  main();
} catch (e) {
  process.stderr.write(`cadcheck: ${e instanceof Error ? e.message : e}\n`);
  process.exit(1);
}
