// Writes the room-and-pillar plan of the DXF benchmark (bench/cad/dxf_bench.cpp)
// as a DXF file: pillar outlines, entry centre lines, survey points and their
// labels, `count` entities in all (default 200,000).
//   node web/tests/make_bench_plan.mjs OUT.dxf [COUNT]
import { writeFileSync } from 'node:fs';

export function benchPlan(count = 200000) {
  const out = ['0', 'SECTION', '2', 'TABLES', '0', 'TABLE', '2', 'LAYER'];
  for (const name of ['PILLARS', 'ENTRY_CL', 'SURVEY_POINTS', 'SURVEY_LABELS'])
    out.push('0', 'LAYER', '2', name, '70', '0', '62', '3', '6', 'Continuous');
  out.push('0', 'ENDTAB', '0', 'ENDSEC', '0', 'SECTION', '2', 'ENTITIES');
  let made = 0;
  for (let i = 0; made < count; ++i) {
    const x = (i % 400) * 30, y = Math.floor(i / 400) * 30;
    out.push('0', 'LWPOLYLINE', '8', 'PILLARS', '90', '4', '70', '1');
    for (const [dx, dy] of [[0, 0], [24, 0], [24, 24], [0, 24]]) out.push('10', String(x + dx), '20', String(y + dy));
    out.push('0', 'LINE', '8', 'ENTRY_CL', '10', String(x - 3), '20', String(y + 27), '30', '0',
             '11', String(x + 27), '21', String(y + 27), '31', '0');
    made += 2;
    if (i % 2 === 0) {
      out.push('0', 'POINT', '8', 'SURVEY_POINTS', '10', String(x + 27), '20', String(y + 27), '30', '3.25');
      out.push('0', 'TEXT', '8', 'SURVEY_LABELS', '10', String(x + 28), '20', String(y + 28), '30', '0',
               '40', '1.5', '1', `DH-${i}`);
      made += 2;
    }
  }
  out.push('0', 'ENDSEC', '0', 'EOF');
  return out.join('\n') + '\n';
}

if (process.argv[1] && process.argv[1].endsWith('make_bench_plan.mjs')) {
  const [file, count] = process.argv.slice(2);
  if (!file) {
    console.error('usage: make_bench_plan.mjs OUT.dxf [COUNT]');
    process.exit(2);
  }
  writeFileSync(file, benchPlan(count ? Number(count) : 200000));
}
