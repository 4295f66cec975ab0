// Glare pass 0: what lies above the threshold, the rest black.
uniform sampler2D OrigPic;
uniform float SpecThreshold;
uniform float adjustS;
uniform float adjustT;
void main() {
    vec3 c = texture2D(OrigPic, gl_TexCoord[0].st * vec2(adjustS, adjustT)).rgb;
    gl_FragColor = vec4(max(c - vec3(SpecThreshold), vec3(0.0)), 1.0);
}
